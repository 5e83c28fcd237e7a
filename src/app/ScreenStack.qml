import QtQuick
import QtQuick.Controls
import Vistrel.Theme

// A tab's stack of screens: a pushed screen slides in from the side and a popped one slides
// out, at once when the user has asked for less motion.
StackView {
    id: stack
    readonly property int slideMs: Theme.reduceMotion ? 0 : 400

    pushEnter: Transition {
        XAnimator { from: stack.width; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        XAnimator { from: 0; to: -stack.width; duration: stack.slideMs; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        XAnimator { from: -stack.width; to: 0; duration: stack.slideMs; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        XAnimator { from: 0; to: stack.width; duration: stack.slideMs; easing.type: Easing.OutCubic }
    }
}
