import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme
import Vistrel.Ui

// One choice of a tool option: the selected chip is tinted with the main colour. Its label or
// picture is the contentItem; `foreground` is the colour to draw it in. A screen reader hears a
// radio button, selected or not: Qt 6.4 gives a control its type's role whatever Accessible.role
// says, hence a RadioButton. A click does not flip it (checkable stays off); the model's choice
// does, through `selected`.
T.RadioButton {
    id: chip
    property bool selected: false
    readonly property color foreground: selected ? Theme.main : Theme.secondaryText

    checkable: false
    autoExclusive: false
    checked: selected
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    indicator: null

    Keys.onReturnPressed: haptics.activate()
    Keys.onEnterPressed: haptics.activate()
    // A screen reader's press or toggle chooses it, as a click does.
    Accessible.onPressAction: haptics.activate()
    Accessible.onToggleAction: haptics.activate()

    PressHaptics { id: haptics; control: chip; hapticType: HapticManager.Selection }
    FocusRing { control: chip; cornerRadius: Theme.radiusM; z: 10 }

    background: Rectangle {
        radius: Theme.radiusM
        color: chip.selected ? Theme.withAlpha(Theme.main, 0.14)
                             : chip.hovered ? Theme.withAlpha(Theme.hairline, 0.05) : "transparent"
    }
}
