pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Grid
import Vistrel.Shell
import Vistrel.Theme
import Vistrel.ToolFrame
import Vistrel.Ui

// The Grid tool: the photo framed for 3, 6 or 9 tiles with each tile's posting number, the layout
// chips, and the tiles posted one by one from the "Post to Instagram" sheet, or saved.
ToolScreen {
    id: view
    objectName: "gridView"
    // Whether the share sheet over the screen was opened for one tile of the posting sheet.
    property bool postingTile: false

    viewModel: GridViewModel {
        id: grid
        services: AppServices
    }
    title: qsTr("Grid")
    previewAspect: canvas.aspect
    tallestPreviewAspect: grid.tallestCanvasAspectRatio
    narrowPreviewShare: 0.58
    // The export flow's files go to the posting sheet; the share sheet over the screen takes one
    // tile at a time.
    shareItems: []
    showShareSheet: false
    onShareSheetDismissed: {
        if (!view.postingTile)
            return
        view.postingTile = false
        view.shareItems = []
        grid.advanceShareIndex()
    }

    Connections {
        target: grid
        function onLayoutChanged() { view.viewport.reclampOffset() }
    }
    Connections {
        target: grid.export
        function onShowShareSheetChanged() {
            if (grid.export.showShareSheet)
                tileSheet.open()
        }
    }

    preview: CropCanvas {
        id: canvas
        property real aspect: grid.canvasAspectRatio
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
            rows: grid.rows
            badgeFontSize: 11
            descending: true
        }
    }

    SectionTitle {
        Layout.topMargin: Theme.spacingS
        title: qsTr("Grid")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: layouts.implicitHeight + 16
        Row {
            id: layouts
            anchors.centerIn: parent
            spacing: Theme.spacingM
            Repeater {
                model: grid.layoutOptions
                delegate: GridLayoutChip {
                    required property string value
                    required property string label
                    required rows
                    objectName: "layout_" + value
                    text: label
                    selected: grid.layout === value
                    onClicked: grid.layout = value
                }
            }
        }
    }

    GridShareSheet {
        id: tileSheet
        viewModel: grid
        onShareTile: items => {
            view.postingTile = true
            view.shareItems = items
            view.presentShareSheet()
        }
        onClosed: {
            if (grid.export.showShareSheet)
                grid.export.dismissShareSheet()
        }
    }
}
