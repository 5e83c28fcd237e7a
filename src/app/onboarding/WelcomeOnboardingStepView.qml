import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding

// The welcome page: the centred headline and pitch, and a picture filling the rest of the page.
ColumnLayout {
    id: page
    property string title
    property string subtitle

    spacing: 16
    Accessible.role: Accessible.Pane
    Accessible.name: title.replace("\n", " ")
    Accessible.description: subtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        OnboardingHeadline {
            objectName: "pageTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.title
        }
        OnboardingPitch {
            Layout.fillWidth: true
            Layout.leftMargin: 30
            Layout.rightMargin: 30
            horizontalAlignment: Text.AlignHCenter
            text: page.subtitle
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        WelcomeStepPreview {
            anchors.fill: parent
        }
    }
}
