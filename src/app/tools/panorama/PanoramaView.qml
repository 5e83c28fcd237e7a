pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Panorama
import Vistrel.Shell
import Vistrel.Theme
import Vistrel.ToolFrame
import Vistrel.Ui

// The Panorama tool: the photo framed as 2 to 10 slides side by side, numbered from the left, the
// slide count and ratio chips, and the slides shared together or saved.
ToolScreen {
    id: view
    objectName: "panoramaView"

    viewModel: PanoramaViewModel {
        id: panorama
        services: AppServices
    }
    title: qsTr("Panorama")
    previewAspect: canvas.aspect
    // Two slides of the tallest ratio.
    tallestPreviewAspect: panorama.tallestCanvasAspectRatio

    Connections {
        target: panorama
        function onPartCountChanged() { view.viewport.reclampOffset() }
        function onAspectRatioChanged() { view.viewport.reclampOffset() }
    }

    preview: CropCanvas {
        id: canvas
        property real aspect: panorama.canvasAspectRatio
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
            columns: panorama.partCount
            rows: 1
        }
    }

    SectionTitle {
        Layout.topMargin: Theme.spacingS
        title: qsTr("Slides")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 48
        ChipRow {
            objectName: "partCountChips"
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            anchors.topMargin: Theme.spacingM
            anchors.bottomMargin: Theme.spacingM
            spacing: Theme.spacingM
            selection: panorama.partCount
            model: panorama.partCountOptions
            delegate: OptionChip {
                id: countChip
                required property int value
                required property string label
                objectName: "slides_" + value
                width: 32
                height: 32
                text: label
                Accessible.name: qsTr("%n slides", "", countChip.value)
                selected: panorama.partCount === value
                onClicked: panorama.partCount = value
                contentItem: AppText {
                    text: countChip.label
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: countChip.foreground
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    SectionTitle {
        Layout.topMargin: Theme.spacingS
        title: qsTr("Aspect Ratio")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 52
        ChipRow {
            objectName: "ratioChips"
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            anchors.topMargin: Theme.spacingM
            anchors.bottomMargin: Theme.spacingM
            spacing: Theme.spacingM
            selection: panorama.aspectRatio
            model: panorama.aspectRatioOptions
            delegate: OptionChip {
                id: ratioChip
                required property string value
                required property string label
                objectName: "ratio_" + value
                height: 36
                leftPadding: Theme.spacingXL
                rightPadding: Theme.spacingXL
                text: label
                Accessible.name: qsTr("Aspect ratio %1").arg(label)
                selected: panorama.aspectRatio === value
                onClicked: panorama.aspectRatio = value
                contentItem: AppText {
                    text: ratioChip.label
                    verticalAlignment: Text.AlignVCenter
                    color: ratioChip.foreground
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }
}
