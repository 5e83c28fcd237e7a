import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

// One rounded card of rows, as one entry of a settings list.
Item {
    id: card
    default property alias content: column.data
    property bool clearBackground: false

    implicitWidth: column.implicitWidth + 20
    implicitHeight: column.implicitHeight + 12

    Rectangle {
        objectName: "cardBackground"
        anchors.fill: column
        visible: !card.clearBackground
        radius: Theme.radius2XL
        color: Theme.sectionBackground
        border.width: 1
        border.color: Theme.withAlpha(Theme.hairline, 0.1)
    }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Theme.spacingL
        anchors.rightMargin: Theme.spacingL
        anchors.topMargin: Theme.spacingS
        spacing: 0
    }
}
