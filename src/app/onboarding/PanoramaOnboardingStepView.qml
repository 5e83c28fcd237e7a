import QtQuick
import Vistrel.Onboarding

// The Panorama tool's page.
OnboardingFeatureStepView {
    title: qsTr("One wide shot.\nA seamless carousel.")
    subtitle: qsTr("Turn one landscape image into a swipeable multi-post panorama.")
    PanoramaStepPreview {
        anchors.fill: parent
    }
}
