import QtQuick
import Vistrel.Onboarding
import Vistrel.Theme

// The page of one step, as the pager shows it: the whole page minus the column's side margins,
// 4 points below the pager's top, content at the top.
Item {
    id: content
    // An OnboardingStep raw value.
    property string step

    Accessible.role: Accessible.PageTab
    Accessible.name: loader.item ? loader.item.Accessible.name : ""

    Loader {
        id: loader
        anchors.fill: parent
        anchors.topMargin: Theme.spacingXS
        anchors.leftMargin: Theme.spacing4XL
        anchors.rightMargin: Theme.spacing4XL
        sourceComponent: {
            switch (content.step) {
            case "welcome": return welcome
            case "panorama": return panorama
            case "grid": return grid
            case "square": return square
            case "shotCard": return shotCard
            }
            return null
        }
    }

    Component {
        id: welcome
        WelcomeOnboardingStepView {
            title: qsTr("Make every photo\nfeed-ready.")
            subtitle: qsTr("Split, tile, and frame your shots for Instagram, perfectly every time.")
        }
    }
    Component { id: panorama; PanoramaOnboardingStepView {} }
    Component { id: grid; GridOnboardingStepView {} }
    Component { id: square; SquareOnboardingStepView {} }
    Component { id: shotCard; ShotCardOnboardingStepView {} }
}
