import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// A padded row of a card; the whole rectangle is one button with the button haptic. A tap runs
// the action of the row content (a navigation or action row) and emits `clicked`.
HapticButtonStyle {
    id: row
    default property alias content: holder.data

    Layout.fillWidth: true
    padding: Theme.spacing3XL
    hapticType: HapticManager.Button
    focusRadius: Theme.radiusXL

    // Declared outside the deferred contentItem, which may hold no id.
    Item {
        id: holder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
    contentItem: holder
    background: Item {}

    onClicked: {
        for (let i = 0; i < holder.children.length; ++i) {
            const child = holder.children[i]
            if (typeof child.activate === "function")
                child.activate()
        }
    }
}
