import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Theme

// A tool page's headline and pitch, leading-aligned.
ColumnLayout {
    id: header
    property string title
    property string subtitle

    spacing: Theme.spacingL
    OnboardingHeadline {
        objectName: "pageTitle"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: header.title
    }
    OnboardingPitch {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: header.subtitle
    }
}
