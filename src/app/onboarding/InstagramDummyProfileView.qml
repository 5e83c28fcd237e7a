import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Theme

// A mock profile: header and button placeholders above a three-column grid of posts whose lines
// are the page colour, so that the split pictures read as separate posts.
Rectangle {
    color: Theme.settingBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingXL
        InstagramProfileHeaderPlaceholder {
            Layout.fillWidth: true
        }
        InstagramProfileButtonsPlaceholder {
            Layout.fillWidth: true
        }
        InstagramProfileGridPreview {
            objectName: "profileGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            guideLineColor: Theme.settingBackground
        }
    }
}
