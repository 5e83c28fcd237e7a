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
    property real cornerRadius: Theme.radius2XL
    property real previewSide: 90

    hapticType: HapticManager.Button
    focusRadius: cornerRadius
    padding: Theme.spacing3XL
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
        spacing: Theme.spacingXS
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXS
            AppText {
                Layout.fillWidth: true
                text: card.title
                color: Theme.onMedia
                headline: true
                font.pixelSize: Theme.cardTitleSize
                font.weight: Font.Bold
            }
            AppText {
                Layout.fillWidth: true
                text: card.subtitle
                wrapMode: Text.Wrap
                color: Theme.withAlpha(Theme.onMedia, Theme.colors.cardSubtitleOpacity)
                font.pixelSize: Theme.labelSize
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
                radius: Theme.radiusM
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
                radius: Theme.radiusM
                color: Theme.withAlpha(Theme.scrim, Theme.colors.cardScrimOpacity)
            }
        }
    }
}
