import QtQuick
import Vistrel.Theme
import Vistrel.Ui

// The empty canvas: one large button that opens the photo chooser.
HapticButtonStyle {
    id: picker
    objectName: "photoPicker"
    hapticType: HapticManager.Button
    Accessible.name: qsTr("Select an image to start")
    Accessible.description: qsTr("Opens a photo, or drop one here")

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingXL
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "photo.on.rectangle.angled"
                size: 30
                color: Theme.secondaryText
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Select an image to start")
                color: Theme.secondaryText
                font.pixelSize: Theme.subheadlineSize
            }
        }
    }
}
