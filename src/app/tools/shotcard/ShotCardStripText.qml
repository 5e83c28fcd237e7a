import QtQuick
import Vistrel.Theme

// One line of the preview strip, in the place the export gives it: plain text (never markup), one
// line, at the size the layout chose, elided when even the smallest size does not fit.
AppText {
    id: line
    property rect area  // in the card
    property rect strip // the strip in the card, whose top left the line is placed from
    property real pointSize: 1
    property bool alignRight: false

    x: area.x - strip.x
    y: area.y - strip.y
    width: area.width
    height: area.height
    textFormat: Text.PlainText
    wrapMode: Text.NoWrap
    maximumLineCount: 1
    elide: Text.ElideRight
    horizontalAlignment: alignRight ? Text.AlignRight : Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    font.pointSize: Math.max(pointSize, 0.5)
    font.hintingPreference: Font.PreferNoHinting
}
