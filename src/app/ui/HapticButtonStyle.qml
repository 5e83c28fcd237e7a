import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme
import Vistrel.Ui

// A button that plays one haptic when pressed down, once per press however long it is held,
// and adds no pressed look. Tab reaches it; Space and Enter press it.
T.AbstractButton {
    id: control
    property int hapticType: HapticManager.Button
    property bool didFire: false
    property real focusRadius: Theme.radiusM

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    onPressedChanged: {
        if (pressed) {
            if (!didFire) {
                HapticManager.play(hapticType)
                didFire = true
            }
        } else {
            didFire = false
        }
    }
    Keys.onReturnPressed: activateFromKeyboard()
    Keys.onEnterPressed: activateFromKeyboard()

    function activateFromKeyboard() {
        if (!enabled)
            return
        HapticManager.play(hapticType)
        control.clicked()
    }

    FocusRing { control: control; cornerRadius: control.focusRadius; z: 10 }
}
