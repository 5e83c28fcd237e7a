import QtQuick
import Vistrel.Theme

// The small capitalised caption above a group of options.
Text {
    property string title
    text: title.toUpperCase()
    color: Theme.secondaryText
    font.family: Theme.systemFamily
    font.pixelSize: Theme.captionSize
    font.weight: Font.DemiBold
    font.letterSpacing: 1
}
