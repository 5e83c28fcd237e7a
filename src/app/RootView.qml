import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel
import Vistrel.Home
import Vistrel.Settings
import Vistrel.Theme

// Two tabs, Home and Settings, each a navigation stack; the tab bar hides on pushed screens.
// The root view model is handed to every screen the stacks show.
Item {
    id: root
    readonly property alias rootViewModel: viewModel
    readonly property StackView currentStack: rootState.selectedTab === 0 ? homeStack : settingsStack

    RootViewModel {
        id: viewModel
        objectName: "rootViewModel"
        onReviewRequested: ratingDialog.open()
    }
    RootViewState { id: rootState }

    Component.onCompleted: rootState.appeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: rootState.selectedTab

            StackView {
                id: homeStack
                objectName: "homeStack"
                initialItem: HomeView { rootViewModel: viewModel }
            }
            StackView {
                id: settingsStack
                objectName: "settingsStack"
                initialItem: SettingsView {}
            }
        }

        Rectangle {
            objectName: "tabBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 58
            visible: root.currentStack.depth <= 1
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
                    text: "Home"
                    iconName: "house"
                    selectedIconName: "house.fill"
                    selected: rootState.selectedTab === 0
                    onClicked: rootState.selectedTab = 0
                }
                TabBarButton {
                    objectName: "settingsTab"
                    Layout.fillWidth: true
                    text: "Settings"
                    iconName: "gearshape"
                    selectedIconName: "gearshape.fill"
                    selected: rootState.selectedTab === 1
                    onClicked: rootState.selectedTab = 1
                }
            }
        }
    }

    RatingDialog {
        id: ratingDialog
        objectName: "ratingDialog"
    }
}
