import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.ShotCard
import Vistrel.Theme
import Vistrel.Tools
import Vistrel.Ui

// The ShotCard tool: the photo with its strip as the export makes it, a notice when the photo
// carries no camera data, the strip's settings, and the picture shared or saved.
ToolScreen {
    id: view
    objectName: "shotCardView"
    readonly property ShotCardViewModel viewModel: ToolModels.shotCard(view)

    title: qsTr("ShotCard")
    editingText: sections.handleFocused
    loader: ToolModels.photoLoader(viewModel)
    exporting: viewModel.exporting
    toastMessage: viewModel.toastMessage
    onToastCleared: view.viewModel.toastMessage = ""
    shareItems: viewModel.shareItems
    showShareSheet: viewModel.showShareSheet
    onShareSheetDismissed: view.viewModel.shareSheetDismissed()
    onExportRequested: action => {
        if (action === "share")
            view.viewModel.share()
        else
            view.viewModel.save()
    }

    ShotCardPreviewCard {
        id: card
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        viewModel: view.viewModel
        loader: view.loader
        onPickRequested: view.pick()
    }

    // The photo carries no camera data: the strip shows the handle alone, and the export works.
    OptionBox {
        objectName: "noMetadataNotice"
        visible: view.loader.hasPhoto && card.metadataCurrent && !view.viewModel.hasDisplayableMetadata
        Layout.fillWidth: true
        Layout.topMargin: 10
        implicitHeight: notice.implicitHeight + 36
        ColumnLayout {
            id: notice
            anchors.centerIn: parent
            width: parent.width - 36
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignHCenter
                name: "info.circle"
                size: 22
                color: Theme.secondaryText
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("No EXIF metadata available for this photo.")
                color: Theme.text
                font.family: Theme.systemFamily
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.Medium
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("You can still export your image with ShotCard.")
                color: Theme.secondaryText
                font.family: Theme.systemFamily
                font.pixelSize: Theme.captionSize
            }
        }
    }

    ShotCardSections {
        id: sections
        Layout.fillWidth: true
        Layout.topMargin: 10
        viewModel: view.viewModel
        onHandleFocusedChanged: if (handleFocused) scrollToHandle.restart()
    }

    // Room below the sections while the handle is edited, so the Creator section can come to the
    // middle of the screen.
    Item {
        Layout.preferredHeight: sections.handleFocused ? 320 : 0
    }

    Timer {
        id: scrollToHandle
        interval: 300
        onTriggered: view.centreInView(sections.creatorSection)
    }
}
