import QtQuick
import Vistrel.Theme

// The label of the capsule buttons: an optional icon and the title in capitals.
Rectangle {
    id: label
    property string title
    property string iconName
    property color foreground: Theme.main
    property bool fillsWidth: false

    implicitWidth: row.implicitWidth + 40
    implicitHeight: row.implicitHeight + 28
    radius: height / 2

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacingS
        Icon {
            name: label.iconName
            visible: label.iconName.length > 0
            color: label.foreground
            size: 15
            anchors.verticalCenter: parent.verticalCenter
        }
        AppText {
            text: label.title.toUpperCase()
            color: label.foreground
            font.pixelSize: Theme.labelSize
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
