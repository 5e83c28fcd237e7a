pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Settings
import Vistrel.Theme
import Vistrel.Ui

// The desktop's rating prompt: five stars and a way out. A chosen rating opens the review
// address in the browser.
Popup {
    id: dialog
    property int rating: 0

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(320, (parent ? parent.width : 320) - 40)
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: rating = 0

    background: Rectangle {
        radius: 20
        color: Theme.sectionBackground
        border.width: 1
        border.color: Theme.withAlpha(Theme.hairline, 0.1)
    }
    Overlay.modal: Rectangle { color: Theme.withAlpha(Theme.scrim, 0.35) }

    // One star button; the deferred contentItem below may hold no id, so the star is its own type.
    component Star: HapticButtonStyle {
        id: star
        property bool filled: false
        padding: 4
        contentItem: Icon {
            name: star.filled ? "star.fill" : "star"
            size: 28
            color: Theme.main
        }
    }

    contentItem: ColumnLayout {
        spacing: 14
        Text {
            Layout.fillWidth: true
            text: qsTr("Enjoying Vistrel?")
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.family: Theme.headlineFamily
            font.pixelSize: 20
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Tap a star to rate it.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.secondaryText
            font.family: Theme.systemFamily
            font.pixelSize: Theme.subheadlineSize
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Repeater {
                model: 5
                delegate: Star {
                    required property int index
                    filled: index < dialog.rating
                    Accessible.name: index === 0 ? qsTr("1 star") : qsTr("%1 stars").arg(index + 1)
                    onClicked: dialog.rating = index + 1
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SecondaryButton {
                text: qsTr("Not Now")
                onClicked: dialog.close()
            }
            PrimaryButton {
                text: qsTr("Submit")
                enabled: dialog.rating > 0
                opacity: enabled ? 1 : 0.5
                onClicked: {
                    SettingsViewModel.openReviewPage()
                    dialog.close()
                }
            }
        }
    }
}
