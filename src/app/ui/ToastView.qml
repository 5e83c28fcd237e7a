import QtQuick
import Vistrel.Theme

// The floating capsule of a toast: the message on a frosted fill with a hairline edge. A screen
// reader announces it as an alert.
Item {
    id: toast
    property string message

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    implicitWidth: capsule.implicitWidth + 40
    implicitHeight: capsule.implicitHeight + 20

    Rectangle {
        id: capsule
        readonly property real maxWidth: toast.width > 0 ? toast.width - 40 : 320
        implicitWidth: Math.min(label.implicitWidth, maxWidth - 48) + 48
        implicitHeight: label.implicitHeight + 24
        width: implicitWidth
        height: implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing4XL
        radius: Math.min(height / 2, 26)
        color: Theme.withAlpha(Theme.sectionBackground, 0.94)
        border.width: 0.5
        border.color: Theme.withAlpha(Theme.hairline, 0.15)

        AppText {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, capsule.maxWidth - 48)
            text: toast.message
            color: Theme.text
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
