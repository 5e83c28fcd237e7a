import QtQuick
import Vistrel.Theme
import Vistrel.Ui

// One choice of a tool option: the selected chip is tinted with the main colour. Its label or
// picture is the contentItem; `foreground` is the colour to draw it in.
HapticButtonStyle {
    id: chip
    property bool selected: false
    readonly property color foreground: selected ? Theme.main : Theme.secondaryText

    hapticType: HapticManager.Selection
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: Theme.radiusM
        color: chip.selected ? Theme.withAlpha(Theme.main, 0.14)
                             : chip.hovered ? Theme.withAlpha(Theme.hairline, 0.05) : "transparent"
    }
}
