import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Settings
import Vistrel.Share
import Vistrel.Theme
import Vistrel.Ui

// The Settings tab's first screen: the app's own entries, the maker line and version, and the
// companion camera app's card. Each appearance reports the visit and asks again whether the
// companion app is installed.
Page {
    id: view
    objectName: "settingsView"
    // What a screen reader calls the page.
    title: qsTr("Settings")
    // Handed in by the root view, which shows its failures to open a page.
    required property SettingsViewModel viewModel
    readonly property bool onScreen: visible && StackView.status === StackView.Active

    background: Rectangle { color: Theme.settingBackground }
    // The title inline in the bar, as on the screens below it; the tab has no way back.
    header: ScreenHeader {
        objectName: "settingsHeader"
        title: qsTr("Settings")
        showsBack: false
    }

    onOnScreenChanged: if (onScreen) view.viewModel.settingsShown()

    Component {
        id: appearanceScreen
        AppearanceView {}
    }
    Component {
        id: featureRequestScreen
        FeatureRequestView {}
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 36
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            y: 16
            // A column no wider than a reader follows, in the middle of a wide window.
            width: Math.min(parent.width, 720)
            x: (parent.width - width) / 2
            spacing: Theme.spacingL

            SettingsCard {
                Layout.fillWidth: true
                SettingsCardRow {
                    objectName: "appearanceRow"
                    Accessible.name: qsTr("Appearance")
                    SettingsRowNavigation {
                        systemName: "circle.lefthalf.filled"
                        title: qsTr("Appearance")
                        trailingTitle: ThemeManager.appearanceTitle
                        onAction: view.StackView.view.push(appearanceScreen)
                    }
                }
                SettingsCardDivider {}
                SettingsCardRow {
                    objectName: "featureRequestRow"
                    Accessible.name: qsTr("Feature Request")
                    SettingsRowNavigation {
                        systemName: "wand.and.stars"
                        title: qsTr("Feature Request")
                        onAction: view.StackView.view.push(featureRequestScreen)
                    }
                }
                SettingsCardDivider {}
                SettingsCardRow {
                    objectName: "reviewRow"
                    Accessible.name: qsTr("Write a Review")
                    SettingsRowButton {
                        systemName: "star.bubble"
                        label: qsTr("Write a Review")
                        onAction: view.viewModel.openReviewPage()
                    }
                }
                SettingsCardDivider {}
                SettingsCardRow {
                    objectName: "shareRow"
                    Accessible.name: qsTr("Share Vistrel")
                    SettingsRowButton {
                        systemName: "square.and.arrow.up"
                        label: qsTr("Share Vistrel")
                        onAction: shareSheet.present()
                    }
                }
            }
            SettingsFooter {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacingXS
                makerCity: view.viewModel.makerCity
                versionLine: view.viewModel.versionLine
            }
            CompanionCard {
                objectName: "companionCard"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacingL
                installed: view.viewModel.companionInstalled
                onClicked: view.viewModel.openCompanionStore()
            }
        }
    }

    ShareSheet {
        id: shareSheet
        objectName: "shareSheet"
        parent: Overlay.overlay
        title: qsTr("Share Vistrel")
        items: [view.viewModel.shareUrl]
        message: qsTr("Share")
        previewTitle: qsTr("Vistrel")
        previewIcon: "qrc:/icons/app/com.dorwick.vistrel.svg"
    }
}
