import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Photo
import Vistrel.Share
import Vistrel.Theme
import Vistrel.Tools
import Vistrel.Ui

// What the Grid, Panorama and Square screens share: the bar with the back and open buttons, the
// ways to open a photo (chooser, drop, paste, Ctrl+O), the viewport of the canvas, the Share and
// Save bar with its shortcuts, the toast and the share sheet. A tool screen puts its canvas and
// options inside and runs its export when exportRequested fires; an export asked for while the
// full-resolution photo is still decoding runs as soon as it is there.
Page {
    id: screen
    required property PhotoLoader loader
    // A photo to open as the screen appears (from the command line).
    property url initialPhoto
    property bool exporting: false
    property string toastMessage
    property var shareItems: []
    property bool showShareSheet: false
    readonly property CropViewportModel viewport: CropViewportModel { loader: screen.loader }
    readonly property bool hasPhoto: loader.hasPhoto
    // The screen the stack shows, from the moment it is pushed: keys pressed while it slides in
    // are its own.
    readonly property bool onTop: visible && StackView.view !== null && StackView.view.currentItem === screen
    readonly property bool busy: exporting || pendingAction.length > 0
    property string pendingAction: ""
    // A text field of the screen has the keyboard: Escape ends the editing instead of leaving.
    property bool editingText: false
    default property alias content: body.data

    signal exportRequested(string action)
    signal toastCleared()
    signal shareSheetDismissed()

    function pick() {
        chooser.choose(screen.Window.window, loader.lastFolder)
    }
    function requestExport(action) {
        if (!hasPhoto || busy)
            return
        if (loader.fullReady)
            exportRequested(action)
        else
            pendingAction = action
    }
    function presentShareSheet() {
        shareSheet.present()
    }
    // Scrolls the options so that `item` (inside them) sits in the middle of the visible part.
    function centreInView(item) {
        const middle = item.mapToItem(body, 0, item.height / 2).y + body.y
        const target = Math.max(0, Math.min(scroller.contentHeight - scroller.height, middle - scroller.height / 2))
        scrollAnimation.to = target
        scrollAnimation.restart()
    }

    background: Rectangle { color: Theme.settingBackground }
    header: ScreenHeader {
        title: screen.title
        escapeGoesBack: !shareSheet.opened && !screen.editingText
        onBack: screen.StackView.view.pop()
        HapticButtonStyle {
            objectName: "openPhotoButton"
            padding: 8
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
            screen.pendingAction = ""
        }
        // After the view model has taken the new full-resolution photo.
        function onPhotoReady() {
            if (!screen.loader.fullReady || screen.pendingAction.length === 0)
                return
            const action = screen.pendingAction
            screen.pendingAction = ""
            screen.exportRequested(action)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: body.implicitHeight + 16
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            NumberAnimation {
                id: scrollAnimation
                target: scroller
                property: "contentY"
                duration: Theme.reduceMotion ? 0 : 250
                easing.type: Easing.OutQuad
            }

            ColumnLayout {
                id: body
                x: 20
                y: 8
                width: scroller.width - 40
                spacing: 10
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            Layout.bottomMargin: 16
            spacing: 12
            FeatureActionSection {
                Layout.fillWidth: true
                isImageSelected: screen.hasPhoto && !screen.busy
                onShare: screen.requestExport("share")
                onSave: screen.requestExport("save")
            }
            BusyIndicator {
                objectName: "exportProgress"
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                visible: running
                running: screen.busy || screen.loader.loading
                Accessible.name: screen.busy ? qsTr("Exporting") : qsTr("Opening photo")
            }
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
        anchors.margins: 6
        visible: dropArea.containsDrag
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Drop to open")
        radius: 16
        color: Theme.withAlpha(Theme.main, 0.08)
        border.width: 2
        border.color: Theme.main
        Text {
            anchors.centerIn: parent
            text: qsTr("Drop to open")
            color: Theme.main
            font.family: Theme.headlineFamily
            font.pixelSize: 20
            font.weight: Font.Bold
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

    ToastModifier {
        message: screen.toastMessage
        onCleared: screen.toastCleared()
    }

    // What the share sheet confirms once it has passed the files on ("Copied 9 files").
    ToastModifier {
        id: handedOnToast
        objectName: "handedOnToast"
        property string confirmation
        message: confirmation
        onCleared: confirmation = ""
    }

    ShareSheet {
        id: shareSheet
        objectName: "shareSheet"
        items: screen.shareItems
        onHandedOn: confirmation => handedOnToast.confirmation = confirmation
        onDismissed: screen.shareSheetDismissed()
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
        onActivated: screen.requestExport("save")
    }
    Shortcut {
        sequence: "Ctrl+Shift+S"
        enabled: screen.onTop && !shareSheet.opened
        onActivated: screen.requestExport("share")
    }
}
