import QtQuick
import Vistrel.Onboarding

// A post of a whole, uncropped photo in its square with bands.
InstagramPostPreviewContainer {
    showsFooterTop: false
    media: Component {
        InstagramPostMediaView {
            image: "qrc:/pictures/nocrop.jpg"
        }
    }
}
