import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding

// The common layout of the four tool pages: the headline block, then the preview filling the
// rest of the page, with 8 points on either side.
ColumnLayout {
    id: page
    property string title
    property string subtitle
    default property alias content: previewArea.data

    spacing: 16
    Accessible.role: Accessible.Pane
    Accessible.name: title.replace("\n", " ")
    Accessible.description: subtitle

    OnboardingFeatureHeader {
        Layout.fillWidth: true
        title: page.title
        subtitle: page.subtitle
    }
    Item {
        id: previewArea
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
    }
}
