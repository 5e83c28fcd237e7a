pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Grid
import Vistrel.Theme
import Vistrel.Tools
import Vistrel.Ui

// The Grid tool: the photo framed for 3, 6 or 9 tiles with each tile's posting number, the layout
// chips, and the tiles posted one by one from the "Post to Instagram" sheet, or saved.
ToolScreen {
    id: view
    objectName: "gridView"
    readonly property GridViewModel viewModel: ToolModels.grid(view)
    // Whether the share sheet over the screen was opened for one tile of the posting sheet.
    property bool postingTile: false

    title: qsTr("Grid")
    previewAspect: canvas.aspect
    tallestPreviewAspect: viewModel.tallestCanvasAspectRatio
    narrowPreviewShare: 0.58
    loader: ToolModels.photoLoader(viewModel)
    exporting: viewModel.exporting
    toastMessage: viewModel.toastMessage
    onToastCleared: view.viewModel.toastMessage = ""
    onExportRequested: action => {
        if (action === "share")
            view.viewModel.share(view.viewport.viewportSize, view.viewport.scale, view.viewport.offset)
        else
            view.viewModel.save(view.viewport.viewportSize, view.viewport.scale, view.viewport.offset)
    }
    onShareSheetDismissed: {
        if (!view.postingTile)
            return
        view.postingTile = false
        view.shareItems = []
        view.viewModel.advanceShareIndex()
    }

    Connections {
        target: view.viewModel
        function onLayoutChanged() { view.viewport.reclampOffset() }
        function onShowTileShareSheetChanged() {
            if (view.viewModel.showTileShareSheet)
                tileSheet.open()
        }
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
            anchors.fill: parent
            visible: view.hasPhoto
            columns: 3
            rows: view.viewModel.rows
            badgeFontSize: 11
            descending: true
        }
    }

    SectionTitle {
        Layout.topMargin: 6
        title: qsTr("Grid")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: layouts.implicitHeight + 16
        Row {
            id: layouts
            anchors.centerIn: parent
            spacing: 8
            Repeater {
                model: view.viewModel.layoutOptions
                delegate: GridLayoutChip {
                    required property string value
                    required property string label
                    objectName: "layout_" + value
                    text: label
                    rows: Number(value.charAt(1))
                    selected: view.viewModel.layout === value
                    onClicked: view.viewModel.layout = value
                }
            }
        }
    }

    GridShareSheet {
        id: tileSheet
        viewModel: view.viewModel
        onShareTile: items => {
            view.postingTile = true
            view.shareItems = items
            view.presentShareSheet()
        }
        onClosed: {
            if (!view.viewModel.showTileShareSheet)
                return
            view.viewModel.showTileShareSheet = false
            view.viewModel.resetShareState()
        }
    }
}
