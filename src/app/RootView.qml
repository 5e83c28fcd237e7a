import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel
import Vistrel.Home
import Vistrel.Onboarding
import Vistrel.Settings
import Vistrel.Shell
import Vistrel.Theme
import Vistrel.Ui

// Two tabs, Home and Settings, each a navigation stack; the tab bar hides on pushed screens.
// The app's root view model opens the rating dialog when it asks for a rating. On a launch where
// onboarding pages are still unseen, the introduction covers everything until it ends; the tabs
// stay hidden below it, out of reach of clicks, keys and shortcuts. The Settings model is made
// here: the Settings screen and the rating dialog open pages through it, and what no browser
// could open shows over everything.
Item {
    id: root
    readonly property StackView currentStack: RootViewState.selectedTab === 0 ? homeStack : settingsLoader.item as StackView
    // Decided once, as the root view is created; once the flow ends it is not shown again.
    property bool isShowingOnboarding: RootViewState.hasPendingOnboarding()

    SettingsViewModel {
        id: settingsModel
        services: AppServices
    }

    Connections {
        target: RootViewModel
        function onReviewRequested() { ratingDialog.open() }
    }
    // A later launch ("Open with" while the window runs) opens its photo from Home.
    Connections {
        target: RootViewState
        function onLaunchRequested() {
            RootViewState.selectedTab = 0
            homeStack.pop(null, StackView.Immediate)
            const home = homeStack.currentItem as HomeView
            home.openLaunchRequest()
        }
    }

    Component.onCompleted: RootViewState.appeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.isShowingOnboarding

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: RootViewState.selectedTab

            ScreenStack {
                id: homeStack
                objectName: "homeStack"
                initialItem: HomeView {}
            }
            // Made the first time the tab is chosen: a start shows Home alone. The Settings screen
            // gets the root's model: Qt 6.4's Loader cannot create a bound component, so this one
            // reaches the root's ids unbound.
            Loader {
                id: settingsLoader
                active: RootViewState.selectedTab === 1 || status === Loader.Ready
                sourceComponent: ScreenStack {
                    objectName: "settingsStack"
                    initialItem: SettingsView { viewModel: settingsModel } // qmllint disable unqualified
                }
            }
        }

        Rectangle {
            objectName: "tabBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 58
            visible: !root.currentStack || root.currentStack.depth <= 1
            color: Theme.sectionBackground

            Rectangle {
                width: parent.width
                height: 0.5
                color: Theme.withAlpha(Theme.hairline, 0.15)
            }
            RowLayout {
                anchors.fill: parent
                spacing: 0
                TabBarButton {
                    objectName: "homeTab"
                    Layout.fillWidth: true
                    text: qsTr("Home")
                    iconName: "house"
                    selectedIconName: "house.fill"
                    selected: RootViewState.selectedTab === 0
                    onClicked: RootViewState.selectedTab = 0
                }
                TabBarButton {
                    objectName: "settingsTab"
                    Layout.fillWidth: true
                    text: qsTr("Settings")
                    iconName: "gearshape"
                    selectedIconName: "gearshape.fill"
                    selected: RootViewState.selectedTab === 1
                    onClicked: RootViewState.selectedTab = 1
                }
            }
        }
    }

    Loader {
        id: cover
        objectName: "onboardingCover"
        anchors.fill: parent
        active: root.isShowingOnboarding
        focus: true
        sourceComponent: OnboardingView {}
    }
    Connections {
        target: cover.item as OnboardingView
        function onFinish() {
            root.isShowingOnboarding = false
            coverShield.restart()
        }
    }
    // The second click of a double-click on "LET'S GO" falls where the cover was: it ends there
    // instead of on what the cover hid (the Settings tab lies under the button).
    Timer {
        id: coverShield
        objectName: "coverShield"
        interval: RootViewState.coverShieldMs
    }
    MouseArea {
        anchors.fill: parent
        z: 1000
        enabled: coverShield.running
        acceptedButtons: Qt.AllButtons
    }

    RatingDialog {
        id: ratingDialog
        objectName: "ratingDialog"
        settings: settingsModel
    }

    // A page of Settings or of the rating prompt that no browser could open.
    ToastModifier {
        objectName: "openFailureToast"
        message: settingsModel.openFailure
        onCleared: settingsModel.clearOpenFailure()
    }
}
