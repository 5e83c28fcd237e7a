import QtQuick
import Vistrel.Theme

// A 30-point square of the border colour with a window of `ratio` (width / height) centred in it:
// the accent when chosen, else dark on a bright border and light on a dark one, so that it shows
// on any border.
Rectangle {
    id: miniature
    property real ratio: 1
    property color borderColor: "white"
    property bool brightBorder: true
    property bool selected: false

    width: 30
    height: 30
    radius: 3
    color: borderColor
    border.width: 1
    border.color: Theme.withAlpha(Theme.hairline, 0.2)

    Rectangle {
        objectName: "miniatureWindow"
        anchors.centerIn: parent
        width: miniature.ratio >= 1 ? miniature.width - 2 : (miniature.height - 2) * miniature.ratio
        height: miniature.ratio >= 1 ? (miniature.width - 2) / miniature.ratio : miniature.height - 2
        radius: Theme.radiusXS
        color: miniature.selected ? Theme.mainFill
                                  : miniature.brightBorder ? Qt.rgba(0, 0, 0, 0.45) : Qt.rgba(1, 1, 1, 0.6)
    }
}
