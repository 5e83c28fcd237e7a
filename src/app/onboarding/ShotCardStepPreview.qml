import QtQuick
import Vistrel.Onboarding

// A post of a photo with its ShotCard strip.
InstagramPostPreviewContainer {
    showsFooterTop: false
    media: Component {
        OnboardingShotCardMediaView {
            image: "qrc:/pictures/shotcard.jpg"
        }
    }
}
