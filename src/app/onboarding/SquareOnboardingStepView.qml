import QtQuick
import Vistrel.Onboarding

// The Square tool's page.
OnboardingFeatureStepView {
    title: qsTr("Full photo.\nNothing cropped out.")
    subtitle: qsTr("Add space around the frame so the full image stays visible.")
    SquareStepPreview {
        anchors.fill: parent
    }
}
