import QtQuick
import Vistrel.Theme
import Vistrel.Ui

// Lays a screen's toast over the screen: bind `message` to the screen's message and clear that
// message in `onCleared`. The capsule slides up from below and slides away by itself after four
// seconds; a message the screen empties hides at once.
Item {
    id: modifier
    property string message
    property alias durationMs: presenter.durationMs
    signal cleared()

    anchors.fill: parent
    z: 100

    ToastPresenter {
        id: presenter
        message: modifier.message
        onCleared: modifier.cleared()
        onMessageChanged: if (message.length > 0) view.message = message
    }

    ToastView {
        id: view
        objectName: "toast"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: presenter.message.length > 0 || (presenter.leaving && slide.running)
        transform: Translate {
            id: offset
            y: presenter.shown ? 0 : Screen.height / 2
            Behavior on y {
                enabled: !Theme.reduceMotion && (presenter.message.length > 0 || presenter.leaving)
                NumberAnimation { id: slide; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }
}
