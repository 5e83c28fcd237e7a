import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ApplicationWindow {
    id: window
    width: 400
    height: 800
    visible: true
    title: "Vistrel"

    footer: TabBar {
        id: tabs
        TabButton { text: "Home" }
        TabButton { text: "Settings" }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        Label { text: "Home"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        Label { text: "Settings"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
    }
}
