import QtQuick
import Vistrel.Theme

// The rounded box that holds a row of option chips.
Rectangle {
    radius: Theme.radiusXL
    color: Theme.sectionBackground
    border.width: 1
    border.color: Theme.withAlpha(Theme.hairline, 0.1)
}
