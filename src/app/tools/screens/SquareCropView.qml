pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Square
import Vistrel.Theme
import Vistrel.Tools
import Vistrel.Ui

// The Square tool: the photo framed in a window of the chosen shape on a square of the border
// colour (what shows is the output), the band direction and colour, the window's ratio, and the
// square picture shared or saved.
ToolScreen {
    id: view
    objectName: "squareView"
    readonly property SquareCropViewModel viewModel: ToolModels.square(view)

    title: qsTr("Square")
    // The preview is the square picture, whatever the window's shape.
    previewAspect: 1
    loader: ToolModels.photoLoader(viewModel)
    exporting: viewModel.exporting
    toastMessage: viewModel.toastMessage
    onToastCleared: view.viewModel.toastMessage = ""
    shareItems: viewModel.shareItems
    showShareSheet: viewModel.showShareSheet
    onShareSheetDismissed: view.viewModel.dismissShareSheet()
    onExportRequested: action => {
        if (action === "share")
            view.viewModel.share(view.viewport.viewportSize, view.viewport.scale, view.viewport.offset)
        else
            view.viewModel.save(view.viewport.viewportSize, view.viewport.scale, view.viewport.offset)
    }

    Connections {
        target: view.viewModel
        function onAspectRatioChanged() { view.viewport.reclampOffset() }
        function onBorderDirectionChanged() { view.viewport.reclampOffset() }
    }

    // The square picture: the border colour, and the editing window centred as large as fits.
    preview: Rectangle {
        id: preview
        objectName: "squarePreview"
        property real aspect: view.viewModel.canvasAspectRatio
        anchors.centerIn: parent
        width: view.previewSize.width
        height: view.previewSize.height
        color: view.viewModel.borderColor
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
        Layout.topMargin: 6
        title: qsTr("Border Style")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 54
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 6

            Repeater {
                model: view.viewModel.borderDirectionOptions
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
                    selected: view.viewModel.borderDirection === value
                    onClicked: view.viewModel.borderDirection = value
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
                spacing: 2
                selection: view.viewModel.borderColor
                model: view.viewModel.quickBorderColors
                delegate: OptionChip {
                    id: swatch
                    required property color modelData
                    required property int index
                    objectName: "swatch_" + index
                    implicitWidth: 36
                    implicitHeight: 36
                    padding: 8
                    text: modelData.toString()
                    Accessible.name: index === 0 ? qsTr("White") : index === 1 ? qsTr("Black")
                                                                               : qsTr("Colour %1").arg(modelData.toString())
                    selected: Math.abs(modelData.r - view.viewModel.borderColor.r) < 0.001
                              && Math.abs(modelData.g - view.viewModel.borderColor.g) < 0.001
                              && Math.abs(modelData.b - view.viewModel.borderColor.b) < 0.001
                    onClicked: view.viewModel.borderColor = modelData
                    contentItem: Rectangle {
                        radius: width / 2
                        color: swatch.modelData
                        border.width: 1
                        border.color: Theme.withAlpha(Theme.hairline, 0.25)
                    }
                }
            }

            HapticButtonStyle {
                objectName: "customColourButton"
                implicitWidth: 34
                implicitHeight: 34
                Accessible.name: qsTr("Custom Color")
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Custom Color")
                contentItem: Item {
                    ConicalGradientSwatch { anchors.centerIn: parent; width: 20; height: 20 }
                }
                onClicked: colourPicker.openWith(view.viewModel.borderColor)
            }
        }
    }

    SectionTitle {
        Layout.topMargin: 6
        title: qsTr("Aspect Ratio")
    }
    OptionBox {
        Layout.fillWidth: true
        implicitHeight: 70
        ChipRow {
            objectName: "ratioChips"
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 6
            anchors.bottomMargin: 6
            spacing: 6
            selection: view.viewModel.aspectRatio
            model: view.viewModel.aspectRatioOptions
            delegate: OptionChip {
                id: ratioChip
                required property string value
                required property string label
                objectName: "ratio_" + value
                padding: 6
                text: label
                Accessible.name: qsTr("Aspect ratio %1").arg(label)
                selected: view.viewModel.aspectRatio === value
                onClicked: view.viewModel.aspectRatio = value
                contentItem: Column {
                    spacing: 4
                    SquareRatioMiniature {
                        anchors.horizontalCenter: parent.horizontalCenter
                        ratio: view.viewModel.windowAspect(ratioChip.value, view.viewModel.borderDirection)
                        borderColor: view.viewModel.borderColor
                        brightBorder: view.viewModel.brightBorder
                        selected: ratioChip.selected
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: ratioChip.label
                        color: ratioChip.foreground
                        font.family: Theme.systemFamily
                        font.pixelSize: 11
                        font.weight: ratioChip.selected ? Font.DemiBold : Font.Normal
                    }
                }
            }
        }
    }

    ColorPickerDialog {
        id: colourPicker
        objectName: "colourPicker"
        recentColors: view.viewModel.recentBorderColors
        onAccepted: value => view.viewModel.pickCustomBorderColor(value)
    }
}
