pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Shell
import Vistrel.Square
import Vistrel.Theme
import Vistrel.ToolFrame
import Vistrel.Ui

// The Square tool: the photo framed in a window of the chosen shape on a square of the border
// colour (what shows is the output), the band direction and colour, the window's ratio, and the
// square picture shared or saved.
ToolScreen {
    id: view
    objectName: "squareView"

    viewModel: SquareCropViewModel {
        id: square
        services: AppServices
    }
    title: qsTr("Square")
    // The preview is the square picture, whatever the window's shape.
    previewAspect: 1

    Connections {
        target: square
        function onAspectRatioChanged() { view.viewport.reclampOffset() }
        function onBorderDirectionChanged() { view.viewport.reclampOffset() }
    }

    // The square picture: the border colour, and the editing window centred as large as fits.
    preview: Rectangle {
        id: preview
        objectName: "squarePreview"
        property real aspect: square.canvasAspectRatio
        anchors.centerIn: parent
        width: view.previewSize.width
        height: view.previewSize.height
        color: square.borderColor
        border.width: 1
        border.color: Theme.withAlpha(Theme.hairline, 0.1)
        Behavior on color { enabled: !Theme.reduceMotion; ColorAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        Behavior on aspect {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: 250; easing.type: Easing.InOutQuad }
        }

        CropCanvas {
            anchors.centerIn: parent
            width: preview.aspect >= 1 ? preview.width : preview.width * preview.aspect
            height: preview.aspect >= 1 ? preview.width / preview.aspect : preview.width
            color: Theme.withAlpha(Theme.sectionBackground, 0.7)
            viewport: view.viewport
            loader: view.loader
            onPickRequested: view.pick()
        }
    }

    SectionTitle {
        Layout.topMargin: Theme.spacingS
        title: qsTr("Border Style")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 54
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            spacing: Theme.spacingS

            Repeater {
                model: square.borderDirectionOptions
                delegate: OptionChip {
                    id: directionChip
                    required property string value
                    required property string label
                    required property string iconName
                    objectName: "direction_" + value
                    implicitWidth: 34
                    implicitHeight: 34
                    text: label
                    Accessible.name: label
                    selected: square.borderDirection === value
                    onClicked: square.borderDirection = value
                    contentItem: Item {
                        Icon { anchors.centerIn: parent; name: directionChip.iconName; size: 16; color: directionChip.foreground }
                    }
                }
            }

            Rectangle {
                Layout.preferredWidth: 1
                Layout.preferredHeight: 24
                color: Theme.withAlpha(Theme.hairline, 0.12)
            }

            ChipRow {
                objectName: "swatchChips"
                Layout.fillWidth: true
                Layout.preferredHeight: 38
                spacing: Theme.spacing2XS
                selection: square.borderColor
                model: square.quickBorderColors
                delegate: ColourSwatch {
                    required property color modelData
                    required property int index
                    objectName: "swatch_" + index
                    colour: modelData
                    selectedColour: square.borderColor
                    round: true
                    outlineOpacity: 0.25
                    Accessible.name: index === 0 ? qsTr("White") : index === 1 ? qsTr("Black")
                                                                               : qsTr("Colour %1").arg(modelData.toString())
                    onClicked: square.borderColor = modelData
                }
            }

            CustomColourButton {
                currentColor: square.borderColor
                recentColors: square.recentBorderColors
                onPicked: value => square.pickCustomBorderColor(value)
            }
        }
    }

    SectionTitle {
        Layout.topMargin: Theme.spacingS
        title: qsTr("Aspect Ratio")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 70
        ChipRow {
            objectName: "ratioChips"
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingL
            anchors.rightMargin: Theme.spacingL
            anchors.topMargin: Theme.spacingS
            anchors.bottomMargin: Theme.spacingS
            spacing: Theme.spacingS
            selection: square.aspectRatio
            model: square.aspectRatioOptions
            delegate: OptionChip {
                id: ratioChip
                required property string value
                required property string label
                objectName: "ratio_" + value
                padding: Theme.spacingS
                text: label
                Accessible.name: qsTr("Aspect ratio %1").arg(label)
                selected: square.aspectRatio === value
                onClicked: square.aspectRatio = value
                contentItem: Column {
                    spacing: Theme.spacingXS
                    SquareRatioMiniature {
                        anchors.horizontalCenter: parent.horizontalCenter
                        ratio: square.windowAspect(ratioChip.value, square.borderDirection)
                        borderColor: square.borderColor
                        brightBorder: square.brightBorder
                        selected: ratioChip.selected
                    }
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: ratioChip.label
                        color: ratioChip.foreground
                        font.pixelSize: Theme.caption2Size
                        font.weight: ratioChip.selected ? Font.DemiBold : Font.Normal
                    }
                }
            }
        }
    }
}
