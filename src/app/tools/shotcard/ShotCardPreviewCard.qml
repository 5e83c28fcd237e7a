import QtQuick
import QtQuick.Shapes
import Vistrel.Photo
import Vistrel.ShotCard
import Vistrel.Theme
import Vistrel.ToolFrame

// The ShotCard picture as the export makes it, at the width it is given: the photo from its
// screen-sized preview, the margin and the strip with the camera, the exposure line and the
// handle, all placed by the export's own layout rules. Without a photo it is the large button that
// opens the chooser, in a dotted outline.
Item {
    id: card
    objectName: "shotCardPreview"
    required property ShotCardViewModel viewModel
    required property PhotoLoader loader
    // The strip's camera and exposure texts belong to the photo on screen: while a new photo's
    // metadata is still being read they wait, and the strip shows the handle alone.
    readonly property bool metadataCurrent: loader.fullReady && !viewModel.readingMetadata
    readonly property alias layout: cardLayout
    signal pickRequested()

    implicitHeight: loader.hasPhoto ? cardLayout.height : 260

    ShotCardPreviewLayout {
        id: cardLayout
        viewModel: card.viewModel
        width: card.width
        photoSize: card.loader.photoSize
    }

    Rectangle {
        anchors.fill: parent
        visible: !card.loader.hasPhoto
        radius: Theme.radiusXL
        color: Theme.sectionBackground

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: Theme.previewGuide
                strokeWidth: 1
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                strokeStyle: ShapePath.DashLine
                dashPattern: [1, 4]
                startX: 14; startY: 0.5
                PathLine { x: card.width - 14; y: 0.5 }
                PathArc { x: card.width - 0.5; y: 14; radiusX: 13.5; radiusY: 13.5 }
                PathLine { x: card.width - 0.5; y: card.height - 14 }
                PathArc { x: card.width - 14; y: card.height - 0.5; radiusX: 13.5; radiusY: 13.5 }
                PathLine { x: 14; y: card.height - 0.5 }
                PathArc { x: 0.5; y: card.height - 14; radiusX: 13.5; radiusY: 13.5 }
                PathLine { x: 0.5; y: 14 }
                PathArc { x: 14; y: 0.5; radiusX: 13.5; radiusY: 13.5 }
            }
        }

        PhotoPickerView {
            anchors.fill: parent
            onClicked: card.pickRequested()
        }
    }

    Rectangle {
        id: picture
        objectName: "shotCardPicture"
        visible: card.loader.hasPhoto
        width: card.width
        height: cardLayout.height
        color: cardLayout.background
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("ShotCard preview")

        PhotoCanvasImage {
            objectName: "shotCardPhoto"
            image: card.loader.preview // qmllint disable type
            x: cardLayout.photoRect.x
            y: cardLayout.photoRect.y
            width: cardLayout.photoRect.width
            height: cardLayout.photoRect.height
        }

        // Nothing of the strip's content reaches the photo.
        Item {
            objectName: "shotCardStrip"
            x: cardLayout.stripRect.x
            y: cardLayout.stripRect.y
            width: cardLayout.stripRect.width
            height: cardLayout.stripRect.height
            clip: true

            Image {
                objectName: "stripLogo"
                visible: card.metadataCurrent && cardLayout.logoSource.length > 0
                source: cardLayout.logoSource
                x: cardLayout.logoRect.x - cardLayout.stripRect.x
                y: cardLayout.logoRect.y - cardLayout.stripRect.y
                width: cardLayout.logoRect.width
                height: cardLayout.logoRect.height
                sourceSize.width: Math.max(1, Math.ceil(width)) * 2
                sourceSize.height: Math.max(1, Math.ceil(height)) * 2
                smooth: true
                asynchronous: false
            }
            Rectangle {
                objectName: "stripDivider"
                visible: card.metadataCurrent && cardLayout.dividerRect.width > 0
                x: cardLayout.dividerRect.x - cardLayout.stripRect.x
                y: cardLayout.dividerRect.y - cardLayout.stripRect.y
                width: cardLayout.dividerRect.width
                height: cardLayout.dividerRect.height
                color: Theme.withAlpha(cardLayout.ink, 0.18)
            }
            ShotCardStripText {
                objectName: "stripCameraName"
                visible: card.metadataCurrent
                text: cardLayout.cameraName
                area: cardLayout.cameraNameRect
                strip: cardLayout.stripRect
                pointSize: cardLayout.cameraNamePointSize
                alignRight: cardLayout.cameraNameAlignRight
                color: Theme.withAlpha(cardLayout.ink, 0.9)
                font.weight: Font.DemiBold
            }
            ShotCardStripText {
                objectName: "stripSettings"
                visible: card.metadataCurrent
                text: cardLayout.settingsLine
                area: cardLayout.settingsRect
                strip: cardLayout.stripRect
                pointSize: cardLayout.settingsPointSize
                alignRight: cardLayout.settingsAlignRight
                color: cardLayout.ink
                font.weight: Font.Medium
            }
            ShotCardStripText {
                objectName: "stripHandle"
                text: cardLayout.handle
                area: cardLayout.handleRect
                strip: cardLayout.stripRect
                pointSize: cardLayout.handlePointSize
                horizontalAlignment: Text.AlignHCenter
                color: Theme.withAlpha(cardLayout.ink, 0.55)
                font.weight: Font.Normal
            }
        }
    }
}
