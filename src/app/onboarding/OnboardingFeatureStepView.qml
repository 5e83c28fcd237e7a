import QtQuick
import QtQuick.Layouts
import Vistrel.Onboarding
import Vistrel.Theme

// The common layout of the four tool pages: the headline block, then the preview filling the
// rest of the page, with 8 points on either side.
ColumnLayout {
    id: page
    property string title
    property string subtitle
    default property alias content: previewArea.data

    spacing: Theme.spacing3XL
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
        Layout.leftMargin: Theme.spacingM
        Layout.rightMargin: Theme.spacingM
    }
}
