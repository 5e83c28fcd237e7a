import QtQuick
import Vistrel.Theme

// A page's one-line pitch, in the quieter text style.
Text {
    color: Theme.secondaryText
    font.family: Theme.systemFamily
    font.pixelSize: 14
    wrapMode: Text.Wrap
    Accessible.ignored: true
}
