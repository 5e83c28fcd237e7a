import QtQuick
import Vistrel.Theme

// The companion app's icon, drawn: a dark tile holding a lens with a warm glint, 45 x 45 points
// with rounded corners.
Rectangle {
    implicitWidth: 45
    implicitHeight: 45
    radius: Theme.radiusM
    gradient: Gradient {
        GradientStop { position: 0; color: "#2b2d33" }
        GradientStop { position: 1; color: "#0c0d10" }
    }
    Accessible.ignored: true

    Rectangle {
        anchors.centerIn: parent
        width: 29
        height: 29
        radius: width / 2
        color: "#15161a"
        border.width: 3
        border.color: "#8a8f99"
        Rectangle {
            anchors.centerIn: parent
            width: 13
            height: 13
            radius: width / 2
            color: "#1f3550"
            border.width: 1
            border.color: "#4d6c93"
        }
        Rectangle {
            x: 17
            y: 7
            width: 4
            height: 4
            radius: Theme.radiusXS
            color: "#ffb86b"
        }
    }
}
