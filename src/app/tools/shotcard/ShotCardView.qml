import QtQuick
import QtQuick.Layouts
import Vistrel.Shell
import Vistrel.ShotCard
import Vistrel.Theme
import Vistrel.ToolFrame

// The ShotCard tool: the photo with its strip as the export makes it, a notice when the photo
// carries no camera data, the strip's settings, and the picture shared or saved.
ToolScreen {
    id: view
    objectName: "shotCardView"

    viewModel: ShotCardViewModel {
        id: shotCard
        services: AppServices
    }
    title: qsTr("ShotCard")
    editingText: sections.handleFocused
    // Narrow, the card takes the whole width and scrolls; without a photo the chooser is 260 high
    // there, and a portrait frame beside the options.
    narrowPreviewShare: 0
    previewAspect: card.layout.aspectRatio > 0 ? card.layout.aspectRatio
                                               : view.wide ? 0.75 : Math.max(1, view.contentItem.width - 40) / 260
    tallestPreviewAspect: card.layout.tallestAspectRatio > 0 ? card.layout.tallestAspectRatio : previewAspect

    preview: ShotCardPreviewCard {
        id: card
        anchors.centerIn: parent
        width: view.previewSize.width
        height: view.loader.hasPhoto ? implicitHeight : view.previewSize.height
        viewModel: shotCard
        loader: view.loader
        onPickRequested: view.pick()
    }

    // The photo carries no camera data: the strip shows the handle alone, and the export works.
    OptionBox {
        objectName: "noMetadataNotice"
        visible: view.loader.hasPhoto && card.metadataCurrent && !shotCard.hasDisplayableMetadata
        Layout.fillWidth: true
        Layout.topMargin: view.wide ? 0 : 10
        implicitHeight: notice.implicitHeight + 36
        ColumnLayout {
            id: notice
            anchors.centerIn: parent
            width: parent.width - 36
            spacing: Theme.spacingM
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "info.circle"
                size: 22
                color: Theme.secondaryText
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("No EXIF metadata available for this photo.")
                color: Theme.text
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.Medium
            }
            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("You can still export your image with ShotCard.")
                color: Theme.secondaryText
                font.pixelSize: Theme.captionSize
            }
        }
    }

    ShotCardSections {
        id: sections
        Layout.fillWidth: true
        Layout.topMargin: view.wide ? 0 : 10
        viewModel: shotCard
        onHandleFocusedChanged: if (handleFocused) scrollToHandle.restart()
    }

    // There is no keyboard to make room for on the desktop: the Creator section only scrolls as
    // far as it takes to show whole, and the preview above stays where it is when it shows already.
    Timer {
        id: scrollToHandle
        objectName: "scrollToHandle"
        interval: 300
        onTriggered: view.bringIntoView(sections.creatorSection)
    }
}
