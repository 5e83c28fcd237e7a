import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Theme

// The welcome page: the centred headline and pitch, and a picture filling the rest of the page.
ColumnLayout {
    id: page
    property string title
    property string subtitle

    spacing: Theme.spacing3XL
    Accessible.role: Accessible.Pane
    Accessible.name: title.replace("\n", " ")
    Accessible.description: subtitle

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingS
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
        Layout.leftMargin: Theme.spacingM
        Layout.rightMargin: Theme.spacingM
        WelcomeStepPreview {
            anchors.fill: parent
        }
    }
}
