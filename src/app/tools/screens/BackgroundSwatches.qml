pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Tools
import Vistrel.Ui

// A row of colour swatches with the custom colour button at its end, which opens the colour
// picker (with its hex field). A swatch is selected when its colour is within 0.001 per channel of
// `selectedColor`; picking one, or accepting the picker, fires `picked`.
RowLayout {
    id: row
    property list<color> colors
    property color selectedColor
    signal picked(color value)

    spacing: 2

    function same(a, b) {
        return Math.abs(a.r - b.r) < 0.001 && Math.abs(a.g - b.g) < 0.001 && Math.abs(a.b - b.b) < 0.001
    }

    Repeater {
        model: row.colors
        delegate: OptionChip {
            id: swatch
            required property color modelData
            required property int index
            objectName: "swatch_" + index
            implicitWidth: 36
            implicitHeight: 36
            padding: 8
            text: modelData.toString()
            Accessible.name: row.same(modelData, "white") ? qsTr("White")
                             : row.same(modelData, "black") ? qsTr("Black") : qsTr("Colour %1").arg(modelData.toString())
            selected: row.same(modelData, row.selectedColor)
            onClicked: row.picked(modelData)
            contentItem: Rectangle {
                radius: 4
                color: swatch.modelData
                border.width: 1
                border.color: Theme.withAlpha(Theme.hairline, 0.15)
            }
        }
    }

    HapticButtonStyle {
        objectName: "customColourButton"
        implicitWidth: 34
        implicitHeight: 34
        hapticType: HapticManager.Selection
        Accessible.name: qsTr("Custom Color")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: qsTr("Custom Color")
        contentItem: Item {
            ConicalGradientSwatch { anchors.centerIn: parent; width: 20; height: 20 }
        }
        onClicked: colourPicker.openWith(row.selectedColor)
    }

    ColorPickerDialog {
        id: colourPicker
        objectName: "colourPicker"
        onAccepted: value => row.picked(value)
    }
}
