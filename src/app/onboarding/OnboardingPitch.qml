import QtQuick
import Vistrel.Theme

// A page's one-line pitch, in the quieter text style.
AppText {
    color: Theme.secondaryText
    font.pixelSize: Theme.labelSize
    wrapMode: Text.Wrap
    Accessible.ignored: true
}
