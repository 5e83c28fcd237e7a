import QtQuick
import QtQuick.Controls
import Vistrel
import Vistrel.Theme

// The app's one window, phone-shaped and resizable.
ApplicationWindow {
    id: window
    width: 400
    height: 800
    minimumWidth: 320
    minimumHeight: 520
    visible: true
    title: qsTr("Vistrel")
    color: Theme.settingBackground
    font.family: Theme.systemFamily

    RootView {
        anchors.fill: parent
    }

    // Quitting works from anywhere, a sheet or dialog open or not.
    Shortcut {
        sequences: [StandardKey.Quit] // qmllint disable unqualified
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }
    Shortcut {
        sequences: [StandardKey.Close] // qmllint disable unqualified
        onActivated: window.close()
    }
}
