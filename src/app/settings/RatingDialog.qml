pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Settings
import Vistrel.Theme
import Vistrel.Ui

// The desktop's rating prompt: five stars and a way out, as a card near the top of the window.
// It comes while the user works, so it neither blocks the window nor takes the keyboard, and a
// click elsewhere reaches what it was meant for; only its own buttons close it. A chosen rating
// opens the review address in the browser (through the Settings model, which says when no
// browser could open it).
Popup {
    id: dialog
    required property SettingsViewModel settings
    property int rating: 0

    parent: Overlay.overlay
    modal: false
    dim: false
    focus: false
    x: parent ? (parent.width - width) / 2 : 0
    // Below a screen's bar, whose back button stays in reach.
    y: 56
    width: Math.min(320, (parent ? parent.width : 320) - 32)
    padding: Theme.spacing4XL
    closePolicy: Popup.NoAutoClose
    onOpened: rating = 0

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.reduceMotion ? 0 : 180 }
    }

    // Lifted off the screen below it by an edge and a soft shadow.
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.leftMargin: -1
            anchors.rightMargin: -1
            anchors.bottomMargin: -4
            radius: 22
            color: Theme.withAlpha(Theme.scrim, 0.12)
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius2XL
            color: Theme.sectionBackground
            border.width: 1
            border.color: Theme.withAlpha(Theme.hairline, 0.15)
        }
    }

    // One star button; the deferred contentItem below may hold no id, so the star is its own type.
    component Star: HapticButtonStyle {
        id: star
        property bool filled: false
        padding: Theme.spacingXS
        contentItem: Icon {
            name: star.filled ? "star.fill" : "star"
            size: 28
            color: Theme.main
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing2XL
        AppText {
            Layout.fillWidth: true
            text: qsTr("Enjoying Vistrel?")
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            headline: true
            font.pixelSize: Theme.title3Size
            font.weight: Font.Bold
        }
        AppText {
            objectName: "ratingPrompt_text"
            Layout.fillWidth: true
            text: qsTr("Click a star to rate it.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.secondaryText
            font.pixelSize: Theme.subheadlineSize
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spacingS
            Repeater {
                model: 5
                delegate: Star {
                    required property int index
                    objectName: "star_" + (index + 1)
                    filled: index < dialog.rating
                    Accessible.name: index === 0 ? qsTr("1 star") : qsTr("%n stars", "", index + 1)
                    onClicked: dialog.rating = index + 1
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingL
            SecondaryButton {
                objectName: "notNowButton"
                text: qsTr("Not Now")
                onClicked: dialog.close()
            }
            PrimaryButton {
                objectName: "submitRatingButton"
                text: qsTr("Submit")
                enabled: dialog.rating > 0
                opacity: enabled ? 1 : 0.5
                onClicked: {
                    dialog.settings.openReviewPage()
                    dialog.close()
                }
            }
        }
    }
}
