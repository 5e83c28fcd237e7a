import QtQuick
import Vistrel.Onboarding

// The Grid tool's page.
OnboardingFeatureStepView {
    title: qsTr("Slice your photo\ninto a puzzle.")
    subtitle: qsTr("Split one photo into clean grid tiles that line up on your profile.")
    GridStepPreview {
        anchors.fill: parent
    }
}
