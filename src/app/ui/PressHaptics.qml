import QtQuick
import QtQuick.Templates as T
import Vistrel.Ui

// The haptic of a button: one when it is pressed down, once per press however long it is held,
// and one when the keyboard presses it (activate(), from the button's Return and Enter keys).
Item {
    id: haptics
    required property T.AbstractButton control
    property int hapticType: HapticManager.Button
    property bool didFire: false

    function activate() {
        if (!haptics.control.enabled)
            return
        HapticManager.play(haptics.hapticType)
        haptics.control.clicked()
    }

    Connections {
        target: haptics.control
        function onPressedChanged() {
            if (haptics.control.pressed) {
                if (!haptics.didFire) {
                    HapticManager.play(haptics.hapticType)
                    haptics.didFire = true
                }
            } else {
                haptics.didFire = false
            }
        }
    }
}
