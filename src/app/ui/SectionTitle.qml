import QtQuick
import Vistrel.Theme

// The small capitalised caption above a group of options.
AppText {
    property string title
    text: title.toUpperCase()
    color: Theme.secondaryText
    font.pixelSize: Theme.captionSize
    font.weight: Font.DemiBold
    font.letterSpacing: 1
}
