import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Theme

// A card holding the mock profile whose grid shows two split pictures.
OnboardingPageCard {
    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing2XL
        InstagramDummyProfileView {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
