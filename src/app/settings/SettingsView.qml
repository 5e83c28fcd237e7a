import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// The Settings tab's first screen. For now it holds the appearance card.
Page {
    id: view
    objectName: "settingsView"
    background: Rectangle { color: Theme.settingBackground }

    Component {
        id: appearanceScreen
        AppearanceView {}
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            y: 20
            width: parent.width
            spacing: 10

            Text {
                Layout.leftMargin: 16
                text: qsTr("Settings")
                color: Theme.text
                font.family: Theme.headlineFamily
                font.pixelSize: 30
                font.weight: Font.Bold
            }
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
            }
        }
    }
}
