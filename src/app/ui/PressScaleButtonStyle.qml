import QtQuick
import Vistrel.Theme
import Vistrel.Ui

// Press feedback of the capsule buttons: the label shrinks to 98 % while pressed (not with
// reduced motion), and one haptic plays at touch-down.
HapticButtonStyle {
    id: control
    scale: control.pressed && !Theme.reduceMotion ? 0.98 : 1
    Behavior on scale {
        NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
    }
}
