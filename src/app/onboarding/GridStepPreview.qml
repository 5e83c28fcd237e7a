import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding

// A card holding the mock profile whose grid shows two split pictures.
OnboardingPageCard {
    ColumnLayout {
        anchors.fill: parent
        spacing: 14
        InstagramDummyProfileView {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
