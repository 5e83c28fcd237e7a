pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.ToolFrame
import Vistrel.Ui

// A row of colour swatches with the custom colour button at its end, which opens the colour
// picker (with its hex field). A swatch is selected when its colour is within 0.001 per channel of
// `selectedColor`; picking one, or accepting the picker, fires `picked`.
RowLayout {
    id: row
    property list<color> colors
    property color selectedColor
    signal picked(color value)

    spacing: Theme.spacing2XS

    function same(a, b) {
        return Math.abs(a.r - b.r) < 0.001 && Math.abs(a.g - b.g) < 0.001 && Math.abs(a.b - b.b) < 0.001
    }

    Repeater {
        model: row.colors
        delegate: ColourSwatch {
            required property color modelData
            required property int index
            objectName: "swatch_" + index
            colour: modelData
            selectedColour: row.selectedColor
            Accessible.name: row.same(modelData, "white") ? qsTr("White")
                             : row.same(modelData, "black") ? qsTr("Black") : qsTr("Colour %1").arg(modelData.toString())
            onClicked: row.picked(modelData)
        }
    }

    CustomColourButton {
        hapticType: HapticManager.Selection
        currentColor: row.selectedColor
        onPicked: value => row.picked(value)
    }
}
