import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Photo
import Vistrel.Share
import Vistrel.Theme
import Vistrel.ToolFrame
import Vistrel.Ui

// What the tool screens share: the bar with the back and open buttons and the progress of a load
// or an export, the ways to open a photo (chooser, drop, paste, Ctrl+O), the viewport of the
// canvas, the Share and Save bar with its shortcuts, the toast and the share sheet of the view
// model's export flow. A tool screen gives its view model, its preview (`preview`, sized to
// `previewSize`) and its options (the content); Share and Save run the view model's export of the
// photo as the canvas places it, and one asked for while the full-resolution photo is still
// decoding runs as soon as it is there. Narrow, the preview stands above the options; wide, beside
// them (ToolScreenLayout).
Page {
    id: screen
    required property ToolViewModel viewModel
    readonly property PhotoLoader loader: viewModel.loader
    // A photo to open as the screen appears (from the command line).
    property url initialPhoto
    readonly property bool exporting: viewModel.export.exporting
    // What the share sheet lists, and whether it shows: the export flow's files unless the tool
    // puts other ones there.
    property var shareItems: viewModel.export.shareItems
    property bool showShareSheet: viewModel.export.showShareSheet
    readonly property CropViewportModel viewport: CropViewportModel { loader: screen.loader }
    readonly property bool hasPhoto: loader.hasPhoto
    // The screen the stack shows, from the moment it is pushed: keys pressed while it slides in
    // are its own.
    readonly property bool onTop: visible && StackView.view !== null && StackView.view.currentItem === screen
    readonly property bool busy: exporting || pendingAction !== null
    // The export (a ToolViewModel action) waiting for the full-resolution photo; null for none.
    property var pendingAction: null
    // A text field of the screen has the keyboard: Escape ends the editing instead of leaving.
    property bool editingText: false
    default property alias content: body.data
    // The preview: centred in its slot, `previewSize` large.
    property alias preview: previewSlot.data
    // The preview's width over its height, and its tallest shape over every option.
    property alias previewAspect: screenLayout.previewAspect
    property alias tallestPreviewAspect: screenLayout.tallestPreviewAspect
    // Narrow: the share of the height the preview may take (0: no limit).
    property alias narrowPreviewShare: screenLayout.narrowHeightShare
    readonly property size previewSize: screenLayout.previewSize
    readonly property bool wide: screenLayout.wide

    // The share sheet closed (after the export flow's was told).
    signal shareSheetDismissed()

    function pick() {
        chooser.choose(screen.Window.window, loader.lastFolder)
    }
    // Share or Save (ToolViewModel.Share or ToolViewModel.Save).
    function requestExport(action) {
        if (!hasPhoto || busy)
            return
        if (loader.fullReady)
            runExport(action)
        else
            pendingAction = action
    }
    function runExport(action) {
        viewModel.exportPhoto(action, viewport.viewportSize, viewport.scale, viewport.offset)
    }
    function presentShareSheet() {
        shareSheet.present()
    }
    // Scrolls the options, as little as it takes, so that `item` (inside them) shows whole.
    function bringIntoView(item) {
        const top = item.mapToItem(body, 0, 0).y + body.y
        const bottom = top + item.height
        let target = scroller.contentY
        if (bottom > target + scroller.height)
            target = bottom - scroller.height
        if (top < target)
            target = top
        target = Math.max(0, Math.min(scroller.contentHeight - scroller.height, target))
        if (Math.abs(target - scroller.contentY) < 0.5)
            return
        scrollAnimation.to = target
        scrollAnimation.restart()
    }

    background: Rectangle { color: Theme.settingBackground }
    header: ScreenHeader {
        title: screen.title
        escapeGoesBack: !shareSheet.opened && !screen.editingText
        onBack: screen.StackView.view.pop()
        // Its place is kept while it does not run, so that nothing in the bar moves.
        BusyIndicator {
            objectName: "exportProgress"
            width: 28
            height: 28
            anchors.verticalCenter: parent.verticalCenter
            opacity: running ? 1 : 0
            running: screen.busy || screen.loader.loading
            Accessible.name: screen.busy ? qsTr("Exporting") : qsTr("Opening photo")
        }
        HapticButtonStyle {
            objectName: "openPhotoButton"
            padding: Theme.spacingM
            Accessible.name: qsTr("Open Photo")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: qsTr("Open Photo (Ctrl+O)")
            contentItem: Icon { name: "photo"; size: 17; color: Theme.text }
            onClicked: screen.pick()
        }
    }

    Component.onCompleted: if (String(initialPhoto).length > 0) loader.openUrl(initialPhoto)
    onShowShareSheetChanged: if (showShareSheet) shareSheet.present()

    Connections {
        target: screen.loader
        function onPreviewReady() {
            screen.pendingAction = null
        }
        // After the view model has taken the new full-resolution photo.
        function onPhotoReady() {
            if (!screen.loader.fullReady || screen.pendingAction === null)
                return
            const action = screen.pendingAction
            screen.pendingAction = null
            screen.runExport(action)
        }
    }

    // The room below the bar (the page's content item; its available height counts the bar in).
    ToolScreenLayout {
        id: screenLayout
        width: screen.contentItem.width
        height: screen.contentItem.height
    }

    // Wide: the preview's room, left of the options.
    Item {
        id: widePane
        objectName: "widePreviewPane"
        x: screenLayout.margin
        y: screenLayout.verticalInset
        width: screenLayout.width - screenLayout.optionsWidth - screenLayout.margin
        height: screenLayout.height - 2 * screenLayout.verticalInset
        visible: screen.wide
    }

    Item {
        id: previewSlot
        objectName: "previewSlot"
        parent: screen.wide ? widePane : narrowSlot
        anchors.fill: parent
    }
    // An HDR photo's mark, in the top right corner of the preview, which is centred in its slot
    // (beside the slot, which holds the tool's preview alone).
    HdrMark {
        objectName: "hdrMark"
        parent: previewSlot.parent
        z: previewSlot.z + 1
        visible: screen.viewModel.hdr
        keeps: screen.viewModel.keepsHdr
        onKeepRequested: keep => screen.viewModel.keepsHdr = keep
        x: (previewSlot.width + screen.previewSize.width) / 2 - width - Theme.spacingM
        y: (previewSlot.height - screen.previewSize.height) / 2 + Theme.spacingM
    }

    // The options with the Share and Save bar under them: the whole width when narrow, a column
    // at the right when wide.
    Item {
        id: options
        objectName: "optionsColumn"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: screenLayout.optionsWidth

        Flickable {
            id: scroller
            objectName: "optionsScroller"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: actions.top
            anchors.bottomMargin: Theme.spacingM
            contentHeight: body.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            NumberAnimation {
                id: scrollAnimation
                objectName: "optionsScroll"
                target: scroller
                property: "contentY"
                duration: Theme.reduceMotion ? 0 : 250
                easing.type: Easing.OutQuad
            }

            ColumnLayout {
                id: body
                x: screenLayout.margin
                y: screenLayout.verticalInset
                width: scroller.width - 2 * screenLayout.margin
                spacing: Theme.spacingL

                // Narrow: the preview's slot, above the options.
                Item {
                    id: narrowSlot
                    Layout.fillWidth: true
                    Layout.preferredHeight: screenLayout.previewSlotHeight
                    visible: !screen.wide
                }
            }
        }

        FeatureActionSection {
            id: actions
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: screenLayout.margin
            anchors.rightMargin: screenLayout.margin
            anchors.bottomMargin: Theme.spacing3XL
            isImageSelected: screen.hasPhoto && !screen.busy
            onShare: screen.requestExport(ToolViewModel.Share)
            onSave: screen.requestExport(ToolViewModel.Save)
        }

        // Above the Share and Save bar, never over it.
        ToastModifier {
            anchors.fill: undefined
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: actions.top
            message: screen.viewModel.export.toastMessage
            onCleared: screen.viewModel.export.toastMessage = ""
        }
        // What the share sheet confirms once it has passed the files on ("Copied 9 files").
        ToastModifier {
            id: handedOnToast
            objectName: "handedOnToast"
            property string confirmation
            anchors.fill: undefined
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: actions.top
            message: confirmation
            onCleared: confirmation = ""
        }
    }

    // A file dragged over the screen: image files are welcome, anything else is refused before
    // the drop, and so are the exported files dragged out of the share sheet.
    DropArea {
        id: dropArea
        anchors.fill: parent
        function welcomes(drag) {
            return drag.hasUrls && drag.urls.length > 0 && screen.loader.isOpenableUrl(drag.urls[0])
                && !shareSheet.model.isSheetDrag(drag.formats)
        }
        onEntered: drag => {
            drag.accepted = welcomes(drag)
        }
        onDropped: drop => {
            if (welcomes(drop)) {
                screen.loader.openUrl(drop.urls[0])
                drop.accept(Qt.CopyAction)
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.spacingS
        visible: dropArea.containsDrag
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Drop to open")
        radius: 16
        color: Theme.withAlpha(Theme.main, 0.08)
        border.width: 2
        border.color: Theme.main
        // On a capsule of its own: over the photo the label must stay readable whatever it shows.
        Rectangle {
            anchors.centerIn: parent
            width: dropLabel.implicitWidth + 40
            height: dropLabel.implicitHeight + 20
            radius: height / 2
            color: Theme.sectionBackground
            AppText {
                id: dropLabel
                anchors.centerIn: parent
                text: qsTr("Drop to open")
                color: Theme.main
                headline: true
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
        }
    }

    PhotoFileChooser {
        id: chooser
        windowColor: Theme.settingBackground
        baseColor: Theme.sectionBackground
        textColor: Theme.text
        accentColor: Theme.main
        onChosen: file => screen.loader.openUrl(file)
    }

    ShareSheet {
        id: shareSheet
        objectName: "shareSheet"
        items: screen.shareItems
        onHandedOn: confirmation => handedOnToast.confirmation = confirmation
        onDismissed: {
            if (screen.showShareSheet)
                screen.viewModel.export.dismissShareSheet()
            screen.shareSheetDismissed()
        }
    }

    Shortcut {
        sequences: [StandardKey.Open] // qmllint disable unqualified
        enabled: screen.onTop && !shareSheet.opened && !chooser.open
        onActivated: screen.pick()
    }
    Shortcut {
        sequences: [StandardKey.Paste] // qmllint disable unqualified
        enabled: screen.onTop && !shareSheet.opened
        onActivated: screen.loader.openClipboard()
    }
    Shortcut {
        sequences: [StandardKey.Save] // qmllint disable unqualified
        enabled: screen.onTop && !shareSheet.opened
        onActivated: screen.requestExport(ToolViewModel.Save)
    }
    Shortcut {
        sequence: "Ctrl+Shift+S"
        enabled: screen.onTop && !shareSheet.opened
        onActivated: screen.requestExport(ToolViewModel.Share)
    }
}
