import QtQuick
import Vistrel.Theme
import Vistrel.ToolFrame

// One colour of a row of swatches: a chip showing the colour within a hairline, selected when it
// is within 0.001 per channel of `selectedColour`.
OptionChip {
    id: swatch
    property color colour
    property color selectedColour
    // A round swatch, or a square one with slightly rounded corners.
    property bool round: false
    property real outlineOpacity: 0.15

    implicitWidth: 36
    implicitHeight: 36
    padding: Theme.spacingM
    text: colour.toString()
    selected: Math.abs(colour.r - selectedColour.r) < 0.001 && Math.abs(colour.g - selectedColour.g) < 0.001
              && Math.abs(colour.b - selectedColour.b) < 0.001
    contentItem: Rectangle {
        radius: swatch.round ? width / 2 : 4
        color: swatch.colour
        border.width: 1
        border.color: Theme.withAlpha(Theme.hairline, swatch.outlineOpacity)
    }
}
