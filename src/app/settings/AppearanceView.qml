pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// Chooses System, Light or Dark; the choice takes effect at once with a cross-fade.
Page {
    id: view
    objectName: "appearanceView"
    // What a screen reader calls the page.
    title: qsTr("Appearance")
    background: Rectangle { color: Theme.settingBackground }

    header: ScreenHeader {
        title: qsTr("Appearance")
        onBack: view.StackView.view.pop()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            y: 16
            // A column no wider than a reader follows, in the middle of a wide window.
            width: Math.min(parent.width, 720)
            x: (parent.width - width) / 2
            spacing: 0

            SettingsCard {
                Layout.fillWidth: true
                Repeater {
                    id: modes
                    model: ThemeManager.modes
                    delegate: ColumnLayout {
                        id: modeRow
                        required property string value
                        required property string label
                        required property string iconName
                        required property int index
                        Layout.fillWidth: true
                        spacing: 0
                        SettingsCardRow {
                            objectName: "appearanceRow_" + modeRow.value
                            Accessible.name: modeRow.label
                            onClicked: ThemeManager.setAppearance(modeRow.value, true)
                            RowLayout {
                                width: parent.width
                                spacing: Theme.spacingM
                                RowImageView { systemName: modeRow.iconName }
                                AppText {
                                    text: modeRow.label
                                    color: Theme.text
                                    font.pixelSize: Theme.bodySize
                                    Layout.fillWidth: true
                                }
                                Icon {
                                    objectName: "checkmark"
                                    visible: ThemeManager.appearance === modeRow.value
                                    name: "checkmark"
                                    size: 17
                                    color: Theme.main
                                }
                            }
                        }
                        SettingsCardDivider { visible: modeRow.index < modes.count - 1 }
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                Layout.leftMargin: 26
                Layout.rightMargin: 26
                Layout.topMargin: 5
                text: qsTr("System follows your device appearance and switches automatically.")
                wrapMode: Text.Wrap
                color: Theme.secondaryText
                font.pixelSize: Theme.footnoteSize
            }
        }
    }
}
