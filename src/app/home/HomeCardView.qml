import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// One tool card: title and subtitle on the tool's gradient, and its preview.
HapticButtonStyle {
    id: card
    property string toolkit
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
            opacity: Theme.dark ? 0.6 : 0.15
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
                color: Theme.withAlpha(Theme.onMedia, 0.75)
                font.family: Theme.systemFamily
                font.pixelSize: 14
            }
        }
        Rectangle {
            // Clips the preview to its rounded square.
            Layout.preferredWidth: card.previewSide
            Layout.preferredHeight: card.previewSide
            radius: 8
            color: "transparent"
            clip: true
            layer.enabled: true
            ToolkitPreview {
                toolkit: card.toolkit
                side: card.previewSide
            }
        }
    }
}
