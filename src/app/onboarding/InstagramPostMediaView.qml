import QtQuick
import Vistrel.Theme

// The post's picture, whole, on the media colour, reaching 20 points past its container on
// either side so that it meets the edges of a padded card.
Item {
    id: media
    property url image

    Rectangle {
        x: -20
        width: media.width + 40
        height: media.height
        color: Theme.onMedia
        Image {
            anchors.fill: parent
            source: media.image
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 720
        }
    }
}
