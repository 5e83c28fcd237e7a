pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui
import Vistrel.Share
import Vistrel.Shell

// The share sheet a screen shows over itself, anchored to the bottom: the exported files in
// posting order with small thumbnails, and the desktop's ways of passing them on. An action that
// passed the files on closes it (handedOn() carries what the screen should confirm); one that
// did not leaves it open and says why in a toast of its own. Every way of closing it (Escape, the
// close button, a click outside, an action that passed the files on) ends in dismissed(), once
// per present().
Popup {
    id: sheet
    // File URLs in posting order, or one web address to hand on.
    property var items: []
    // The heading; empty: "Share N files".
    property string title
    // For a web address: the text handed on with it, and how its row shows it (a title and an
    // icon, as a link preview).
    property string message
    property string previewTitle
    property url previewIcon
    // The model behind the sheet; tests give it one with recording desktop actions.
    property NativeShareSheet model: NativeShareSheet { services: AppServices.share }
    property PhoneShare phones: PhoneShare { services: AppServices.share }
    signal handedOn(string confirmation)
    signal dismissed()

    function present() {
        sheet.model.items = sheet.items
        sheet.model.message = sheet.message
        sheet.model.linkTitle = sheet.previewTitle
        if (sheet.model.holdsFiles)
            sheet.phones.refresh()
        sheet.open()
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 560) : 360
    height: Math.min(implicitHeight, parent ? parent.height - 24 : implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: Theme.spacing4XL
    bottomPadding: 24

    onClosed: sheet.model.dismiss()

    Connections {
        target: sheet.model
        function onDismissed() { sheet.dismissed() }
        function onHandedOn(confirmation: string) {
            sheet.close()
            sheet.handedOn(confirmation)
        }
    }
    Connections {
        target: sheet.phones
        function onSent() { sheet.close() }
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.reduceMotion ? 0 : 180
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Theme.reduceMotion ? 0 : 120
        }
    }

    background: Rectangle {
        radius: Theme.radius2XL
        color: Theme.sectionBackground
        border.width: 1
        border.color: Theme.withAlpha(Theme.hairline, 0.1)
        // Square bottom corners: the sheet sits on the window's lower edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 20
            color: Theme.sectionBackground
        }
    }
    Overlay.modal: Rectangle { color: Theme.withAlpha(Theme.scrim, 0.35) }

    // One file: its thumbnail, its name and a button that opens it.
    component FileRow: RowLayout {
        id: row
        required property url modelData
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        spacing: Theme.spacingXL
        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 6
            color: Theme.withAlpha(Theme.hairline, 0.06)
            clip: true
            Icon {
                anchors.centerIn: parent
                visible: !sheet.model.holdsFiles && String(sheet.previewIcon).length === 0
                name: "square.and.arrow.up"
                size: 22
                color: Theme.main
            }
            Image {
                anchors.fill: parent
                anchors.margins: Theme.spacingXS
                visible: !sheet.model.holdsFiles
                source: sheet.model.holdsFiles ? "" : sheet.previewIcon
                sourceSize.width: 80
                sourceSize.height: 80
                Accessible.ignored: true
            }
            Image {
                anchors.fill: parent
                // Decoded small and on a worker thread: a 48 MP tile never blocks the window. A
                // web address is never fetched for a thumbnail.
                source: sheet.model.holdsFiles ? row.modelData : ""
                sourceSize.width: 96
                sourceSize.height: 96
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2XS
            AppText {
                Layout.fillWidth: true
                visible: !sheet.model.holdsFiles && sheet.previewTitle.length > 0
                text: sheet.previewTitle
                elide: Text.ElideRight
                color: Theme.text
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.DemiBold
            }
            AppText {
                Layout.fillWidth: true
                text: sheet.model.fileNames[row.index] ?? ""
                elide: Text.ElideMiddle
                color: sheet.model.holdsFiles || sheet.previewTitle.length === 0 ? Theme.text : Theme.secondaryText
                font.pixelSize: sheet.model.holdsFiles || sheet.previewTitle.length === 0 ? Theme.subheadlineSize
                                                                                        : Theme.footnoteSize
            }
        }
        SecondaryButton {
            objectName: "openButton" + row.index
            text: qsTr("Open")
            Accessible.name: qsTr("Open %1").arg(sheet.model.fileNames[row.index] ?? "")
            onClicked: sheet.model.openItem(row.index)
        }
    }

    contentItem: SheetBody {}

    // What the sheet holds, with the toast that says why an action did not pass the files on; a
    // type of its own because the popup's deferred contentItem may hold no id.
    component SheetBody: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight

        SheetContent {
            id: content
            anchors.fill: parent
        }
        ToastModifier {
            anchors.bottomMargin: -sheet.bottomPadding
            message: sheet.model.failure
            onCleared: sheet.model.clearFailure()
        }
    }

    component SheetContent: ColumnLayout {
        spacing: Theme.spacing2XL

        // Each presentation starts on Copy.
        Connections {
            target: sheet
            function onOpened() { copyButton.forceActiveFocus(Qt.TabFocusReason) }
        }

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: sheet.title.length > 0 ? sheet.title
                      : sheet.model.count === 1 ? qsTr("Share 1 file") : qsTr("Share %n files", "", sheet.model.count)
                color: Theme.text
                headline: true
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
            HapticButtonStyle {
                objectName: "closeButton"
                padding: Theme.spacingM
                focusRadius: 16
                Accessible.name: qsTr("Close")
                contentItem: Icon { name: "xmark"; size: 16; color: Theme.secondaryText }
                onClicked: sheet.close()
            }
        }

        // The files, which drag out of the sheet all together, in posting order. A press that
        // moves drags the files; the wheel and the scroll bar scroll the list.
        ListView {
            id: fileList
            objectName: "fileList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 5 * 56)
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacingM
            boundsBehavior: Flickable.StopAtBounds
            interactive: false
            model: sheet.model.items
            delegate: FileRow {}
            ScrollBar.vertical: ScrollBar {
                objectName: "fileListScrollBar"
                policy: fileList.contentHeight > fileList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            Accessible.role: Accessible.List
            Accessible.name: qsTr("Files to share; drag them to a browser or a folder")

            // A press that moves past the drag distance, on a row or on its Open button, drags
            // every file out; a click still opens.
            DragHandler {
                id: dragHandler
                objectName: "dragHandler"
                target: null
                cursorShape: Qt.ClosedHandCursor
                // The drag runs once the press's move has been delivered: run within it, the
                // move would go on, once the drag is over, to the handlers under the sheet (the
                // photo's canvas would take it as a drag of its own, and the keyboard with it).
                onActiveChanged: {
                    if (active)
                        dragStart.start()
                }
            }
            Timer {
                id: dragStart
                interval: 0
                onTriggered: sheet.model.dragOut(fileList)
            }
            HoverHandler { cursorShape: Qt.OpenHandCursor }
            // The list is not flicked by the mouse (a drag carries the files out), so the wheel
            // and a touchpad's two fingers scroll it here.
            WheelHandler {
                objectName: "fileListWheel"
                target: null
                orientation: Qt.Vertical
                onWheel: event => {
                    const step = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 56
                    const bottom = Math.max(fileList.originY, fileList.originY + fileList.contentHeight - fileList.height)
                    fileList.contentY = Math.max(fileList.originY, Math.min(bottom, fileList.contentY - step))
                }
            }
        }

        AppText {
            Layout.fillWidth: true
            visible: sheet.model.holdsFiles
            text: qsTr("Drag the files onto a browser's upload area or into a folder.")
            wrapMode: Text.Wrap
            color: Theme.secondaryText
            font.pixelSize: Theme.footnoteSize
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacingL
            PrimaryButton {
                id: copyButton
                objectName: "copyButton"
                text: qsTr("Copy")
                Accessible.name: qsTr("Copy the files")
                onClicked: sheet.model.copyToClipboard()
            }
            SecondaryButton {
                objectName: "showInFolderButton"
                visible: sheet.model.holdsFiles
                enabled: !sheet.model.waiting
                opacity: enabled ? 1 : 0.5
                text: qsTr("Show in Folder")
                onClicked: sheet.model.showInFolder()
            }
            Repeater {
                // Phones receive files only.
                model: sheet.model.holdsFiles ? sheet.phones.devices : null
                delegate: SecondaryButton {
                    required property string deviceId
                    required property string name
                    objectName: "phone_" + deviceId
                    iconName: "paperplane"
                    text: qsTr("Send to %1").arg(name)
                    Accessible.name: qsTr("Send to %1").arg(name)
                    enabled: !sheet.phones.sending
                    opacity: enabled ? 1 : 0.5
                    onClicked: sheet.phones.send(deviceId, sheet.model.items)
                }
            }
        }

        AppText {
            objectName: "phoneStatus"
            Layout.fillWidth: true
            visible: text.length > 0
            text: sheet.phones.sending ? qsTr("Sending…") : sheet.phones.errorText
            wrapMode: Text.Wrap
            color: sheet.phones.sending ? Theme.secondaryText : Theme.main
            font.pixelSize: Theme.footnoteSize
        }
    }
}
