import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme
import Vistrel.Ui

// The flow's full-width capsule button, 44 tall: the title in capitals, with an optional icon, on
// a capsule of `backgroundColor`. No pressed look and no haptic of its own; Enter, Return and
// Space press it when it has the focus.
T.AbstractButton {
    id: control
    property string title
    property string iconSystemName
    // The accent as a fill, deep enough for the light label in either appearance.
    property color backgroundColor: Theme.mainFill

    text: title
    focusPolicy: Qt.StrongFocus
    implicitWidth: 200
    implicitHeight: 44
    Accessible.name: title

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: height / 2
        color: control.backgroundColor
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: Theme.spacingS
            Icon {
                name: control.iconSystemName
                visible: control.iconSystemName.length > 0
                color: Theme.onMedia
                size: 15
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                text: control.title.toUpperCase()
                color: Theme.onMedia
                font.pixelSize: Theme.labelSize
                font.weight: Font.Bold
                font.letterSpacing: 0.8
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    FocusRing { control: control; cornerRadius: control.height / 2; z: 10 }
}
