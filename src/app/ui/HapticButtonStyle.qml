import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme
import Vistrel.Ui

// A button that plays one haptic when pressed down, once per press however long it is held,
// and adds no pressed look. Tab reaches it; Space and Enter press it.
T.AbstractButton {
    id: control
    property int hapticType: HapticManager.Button
    property real focusRadius: Theme.radiusM

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    Keys.onReturnPressed: haptics.activate()
    Keys.onEnterPressed: haptics.activate()
    // A screen reader's press is a click.
    Accessible.onPressAction: haptics.activate()

    PressHaptics { id: haptics; control: control; hapticType: control.hapticType }
    FocusRing { control: control; cornerRadius: control.focusRadius; z: 10 }
}
