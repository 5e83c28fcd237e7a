pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Panorama
import Vistrel.Theme
import Vistrel.Tools
import Vistrel.Ui

// The Panorama tool: the photo framed as 2 to 10 slides side by side, numbered from the left, the
// slide count and ratio chips, and the slides shared together or saved.
ToolScreen {
    id: view
    objectName: "panoramaView"
    readonly property PanoramaViewModel viewModel: ToolModels.panorama(view)

    title: qsTr("Panorama")
    previewAspect: canvas.aspect
    // Two slides of the tallest ratio.
    tallestPreviewAspect: viewModel.tallestCanvasAspectRatio
    loader: ToolModels.photoLoader(viewModel)
    exporting: viewModel.exporting
    toastMessage: viewModel.toastMessage
    onToastCleared: view.viewModel.toastMessage = ""
    shareItems: viewModel.shareItems
    showShareSheet: viewModel.showShareSheet
    onShareSheetDismissed: view.viewModel.dismissShareSheet()
    onExportRequested: action => {
        if (action === "share")
            view.viewModel.share(view.viewport.viewportSize, view.viewport.scale, view.viewport.offset)
        else
            view.viewModel.save(view.viewport.viewportSize, view.viewport.scale, view.viewport.offset)
    }

    Connections {
        target: view.viewModel
        function onPartCountChanged() { view.viewport.reclampOffset() }
        function onAspectRatioChanged() { view.viewport.reclampOffset() }
    }

    preview: CropCanvas {
        id: canvas
        property real aspect: view.viewModel.canvasAspectRatio
        anchors.centerIn: parent
        width: view.previewSize.width
        height: view.previewSize.height
        viewport: view.viewport
        loader: view.loader
        onPickRequested: view.pick()
        Behavior on aspect {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }

        SlideGuides {
            objectName: "slideGuides"
            anchors.fill: parent
            visible: view.hasPhoto
            columns: view.viewModel.partCount
            rows: 1
        }
    }

    SectionTitle {
        Layout.topMargin: 6
        title: qsTr("Slides")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 48
        ChipRow {
            objectName: "partCountChips"
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 8
            selection: view.viewModel.partCount
            model: view.viewModel.partCountOptions
            delegate: OptionChip {
                id: countChip
                required property string value
                required property string label
                objectName: "slides_" + value
                width: 32
                height: 32
                text: label
                Accessible.name: qsTr("%1 slides").arg(label)
                selected: view.viewModel.partCount === Number(value)
                onClicked: view.viewModel.partCount = Number(value)
                contentItem: Text {
                    text: countChip.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: countChip.foreground
                    font.family: Theme.systemFamily
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    SectionTitle {
        Layout.topMargin: 6
        title: qsTr("Aspect Ratio")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 52
        ChipRow {
            objectName: "ratioChips"
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 8
            anchors.bottomMargin: 8
            spacing: 8
            selection: view.viewModel.aspectRatio
            model: view.viewModel.aspectRatioOptions
            delegate: OptionChip {
                id: ratioChip
                required property string value
                required property string label
                objectName: "ratio_" + value
                height: 36
                leftPadding: 12
                rightPadding: 12
                text: label
                Accessible.name: qsTr("Aspect ratio %1").arg(label)
                selected: view.viewModel.aspectRatio === value
                onClicked: view.viewModel.aspectRatio = value
                contentItem: Text {
                    text: ratioChip.label
                    verticalAlignment: Text.AlignVCenter
                    color: ratioChip.foreground
                    font.family: Theme.systemFamily
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
