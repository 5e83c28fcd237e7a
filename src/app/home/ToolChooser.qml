pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// Asks which tool to open a photo in, when the app was opened with a photo and no tool
// ("Open with" in a file manager). Escape or Cancel leaves the photo unopened.
Popup {
    id: chooser
    objectName: "toolChooser"

    // The tools, as Home's cards list them (value, label, tool, subtitle).
    required property var cards
    property url photo
    // A Tool value, and the photo to open in it.
    signal chosen(int tool, url photo)

    function ask(photo) {
        chooser.photo = photo
        chooser.open()
    }

    readonly property string fileName: {
        const path = decodeURIComponent(chooser.photo.toString())
        return path.substring(path.lastIndexOf("/") + 1)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 40 : 320, 340)
    modal: true
    focus: true
    padding: Theme.spacing4XL
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radius2XL
        color: Theme.sectionBackground
    }
    Overlay.modal: Rectangle { color: Theme.withAlpha(Theme.scrim, 0.4) }

    // The popup's only child: it sizes the popup to its implicit size.
    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingXL
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Open %1 in").arg(chooser.fileName)

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: status === Image.Ready ? 120 : 0
            Layout.preferredWidth: status === Image.Ready ? 120 * implicitWidth / Math.max(1, implicitHeight) : 0
            source: chooser.visible ? chooser.photo : ""
            sourceSize.height: 240
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            visible: status === Image.Ready
        }
        AppText {
            Layout.fillWidth: true
            text: qsTr("Open “%1” in").arg(chooser.fileName)
            color: Theme.text
            headline: true
            font.pixelSize: Theme.leadSize
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
        }
        Repeater {
            model: chooser.cards
            delegate: SecondaryButton {
                id: option
                required property string value
                required property string label
                required property int tool
                required property int index
                objectName: "choose_" + value
                Layout.fillWidth: true
                text: label
                focus: index === 0
                Accessible.name: text
                onClicked: {
                    chooser.close()
                    chooser.chosen(option.tool, chooser.photo)
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
        Button {
            objectName: "chooserCancel"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            // A flat button draws its label in the window-text colour: the theme's, in light and dark.
            palette.windowText: Theme.secondaryText
            text: qsTr("Cancel")
            Accessible.name: text
            onClicked: chooser.close()
        }
    }
}
