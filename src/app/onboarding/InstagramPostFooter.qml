import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

// The post's action icons: like, comment and send at the leading edge, save at the trailing one.
RowLayout {
    spacing: Theme.spacing2XL
    Icon { objectName: "postIcon_heart"; name: "heart"; size: 18; color: Theme.text }
    Icon { name: "bubble.right"; size: 18; color: Theme.text }
    Icon { name: "paperplane"; size: 18; color: Theme.text }
    Item { Layout.fillWidth: true }
    Icon { objectName: "postIcon_bookmark"; name: "bookmark"; size: 18; color: Theme.text }
}
