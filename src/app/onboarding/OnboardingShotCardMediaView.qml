import QtQuick
import Vistrel.Onboarding

// A photo with a sample ShotCard strip beneath it: the strip is 0.16 of the width tall and the
// photo takes what is left, never a negative height.
Item {
    id: media
    property url image
    readonly property real stripHeight: 0.16 * width

    Item {
        objectName: "shotCardPhoto"
        width: media.width
        height: Math.max(media.height - media.stripHeight, 0)
        clip: true
        Image {
            anchors.fill: parent
            source: media.image
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 720
        }
    }
    OnboardingShotCardStrip {
        objectName: "shotCardStrip"
        y: Math.max(media.height - media.stripHeight, 0)
        width: media.width
        height: media.stripHeight
    }
}
