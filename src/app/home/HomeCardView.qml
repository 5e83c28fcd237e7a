import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Vistrel.Theme
import Vistrel.Ui

// One tool card: title and subtitle on the tool's gradient, and its preview.
HapticButtonStyle {
    id: card
    // The card's tool: a Tool value (none: -1).
    property int toolkit: -1
    property string title
    property string subtitle
    property color gradientStart
    property color gradientEnd
    property real cornerRadius: 20
    property real previewSide: 90

    hapticType: HapticManager.Button
    focusRadius: cornerRadius
    padding: 16
    Accessible.name: title

    background: Rectangle {
        radius: card.cornerRadius
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: card.gradientStart }
            GradientStop { position: 1; color: card.gradientEnd }
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.scrim
            opacity: Theme.colors.cardScrimOpacity
        }
    }

    contentItem: RowLayout {
        spacing: 4
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: card.title
                color: Theme.onMedia
                font.family: Theme.headlineFamily
                font.pixelSize: 21
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: card.subtitle
                wrapMode: Text.Wrap
                color: Theme.withAlpha(Theme.onMedia, Theme.colors.cardSubtitleOpacity)
                font.family: Theme.systemFamily
                font.pixelSize: 14
            }
        }
        Item {
            objectName: "previewFrame"
            Layout.preferredWidth: card.previewSide
            Layout.preferredHeight: card.previewSide
            clip: true
            ToolkitPreview {
                toolkit: card.toolkit
                side: card.previewSide
            }
            // Rounds the preview's corners at 8 by painting them over with what lies behind: the
            // card's gradient, laid out across the card (the preview ends at its right padding),
            // under its scrim.
            RoundedCorners {
                radius: 8
                gradient: LinearGradient {
                    x1: -(card.width - card.rightPadding - card.previewSide)
                    y1: 0
                    x2: card.rightPadding + card.previewSide
                    y2: 0
                    GradientStop { position: 0; color: card.gradientStart }
                    GradientStop { position: 1; color: card.gradientEnd }
                }
            }
            RoundedCorners {
                radius: 8
                color: Theme.withAlpha(Theme.scrim, Theme.colors.cardScrimOpacity)
            }
        }
    }
}
