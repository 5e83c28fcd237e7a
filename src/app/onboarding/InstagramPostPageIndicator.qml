pragma ComponentBehavior: Bound
import QtQuick
import Vistrel.Theme

// A carousel's dots: the one at `currentIndex` in the accent. An index outside the dots
// highlights none.
Row {
    id: indicator
    property int currentIndex
    property int totalCount

    spacing: Theme.spacingS
    Repeater {
        model: Math.max(0, indicator.totalCount)
        Rectangle {
            required property int index
            width: 7
            height: 7
            radius: 3.5
            color: index === indicator.currentIndex ? Theme.main : Theme.withAlpha(Theme.hairline, 0.26)
        }
    }
}
