import QtQuick
import QtQuick.Controls
import Vistrel.ToolFrame
import Vistrel.Ui

// The button at the end of a row of colour swatches: it opens the colour picker (with its hex
// field and the recent colours, if any) on the current colour, and `picked` fires when the picker
// is accepted.
HapticButtonStyle {
    id: button
    property color currentColor
    property list<color> recentColors
    signal picked(color value)

    objectName: "customColourButton"
    implicitWidth: 34
    implicitHeight: 34
    Accessible.name: qsTr("Custom Color")
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: qsTr("Custom Color")
    contentItem: Item {
        ConicalGradientSwatch { anchors.centerIn: parent; width: 20; height: 20 }
    }
    onClicked: colourPicker.openWith(button.currentColor)

    ColorPickerDialog {
        id: colourPicker
        objectName: "colourPicker"
        recentColors: button.recentColors
        onAccepted: value => button.picked(value)
    }
}
