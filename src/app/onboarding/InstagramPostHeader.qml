import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

// The post's header: avatar and name placeholders and the menu symbol, with the default padding
// below it.
Item {
    implicitHeight: row.implicitHeight + 16
    implicitWidth: row.implicitWidth

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: Theme.spacingL
        Rectangle {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            radius: Theme.radiusXL
            color: Theme.withAlpha(Theme.hairline, 0.2)
        }
        Rectangle {
            Layout.preferredWidth: 90
            Layout.preferredHeight: 10
            radius: 5
            color: Theme.withAlpha(Theme.hairline, 0.2)
        }
        Item { Layout.fillWidth: true }
        Icon {
            name: "ellipsis"
            size: 14
            color: Theme.withAlpha(Theme.text, 0.9)
        }
    }
}
