import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme

// The keyboard focus outline of the app's own controls.
Rectangle {
    property T.Control control
    property real cornerRadius: Theme.radiusM
    anchors.fill: parent
    anchors.margins: -3
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.main
    visible: control !== null && control.visualFocus
}
