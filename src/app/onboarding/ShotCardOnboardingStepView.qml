import QtQuick
import Vistrel.Onboarding

// The ShotCard tool's page.
OnboardingFeatureStepView {
    title: qsTr("Frame your shot\nwith its story.")
    subtitle: qsTr("Add a clean strip with your camera, settings, and handle beneath the photo.")
    ShotCardStepPreview {
        anchors.fill: parent
    }
}
