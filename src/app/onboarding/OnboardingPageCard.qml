import QtQuick
import Vistrel.Theme

// A rounded card around a preview: a faint tint and hairline outline, 14 points of padding.
Rectangle {
    id: card
    default property alias content: inner.data

    radius: 24
    color: Theme.withAlpha(Theme.hairline, 0.05)
    border.width: 1
    border.color: Theme.withAlpha(Theme.hairline, 0.1)

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: Theme.spacing2XL
    }
}
