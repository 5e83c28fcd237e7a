pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.ShotCard
import Vistrel.Theme
import Vistrel.ToolFrame
import Vistrel.Ui

// The ShotCard settings: Style and Padding side by side, then Camera info, Exif and Creator. Every
// control writes through the view model at once.
ColumnLayout {
    id: sections
    required property ShotCardViewModel viewModel
    readonly property bool handleFocused: handleField.activeFocus
    readonly property Item creatorSection: creator
    // The handle field's placeholders, shown in turn every two seconds, each cross-fading into the
    // next over 0.3 seconds.
    readonly property var placeholders: [qsTr("@yourhandle"), qsTr("Your Name"), qsTr("your.studio"), qsTr("Shot by You")]
    property int placeholderIndex: 0
    property int previousPlaceholderIndex: -1

    spacing: 18

    Timer {
        objectName: "placeholderTimer"
        interval: 2000
        repeat: true
        running: sections.visible
        onTriggered: {
            sections.previousPlaceholderIndex = sections.placeholderIndex
            sections.placeholderIndex = (sections.placeholderIndex + 1) % sections.placeholders.length
            placeholderFade.restart()
        }
    }
    ParallelAnimation {
        id: placeholderFade
        objectName: "placeholderFade"
        NumberAnimation {
            target: placeholderOld
            property: "opacity"
            from: 1
            to: 0
            duration: Theme.reduceMotion ? 0 : 300
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: placeholderNew
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.reduceMotion ? 0 : 300
            easing.type: Easing.InOutQuad
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingXL

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: Theme.spacingL
            SectionTitle { title: qsTr("Style") }
            OptionBox {
                implicitWidth: styleRow.implicitWidth + 20
                implicitHeight: 50
                BackgroundSwatches {
                    id: styleRow
                    objectName: "backgroundSwatches"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    // White and black, and the custom colour while it is neither.
                    colors: {
                        const chosen = sections.viewModel.background
                        const quick = [Qt.color("white"), Qt.color("black")]
                        return quick.some(c => styleRow.same(c, chosen)) ? quick : quick.concat([chosen])
                    }
                    selectedColor: sections.viewModel.background
                    onPicked: value => sections.viewModel.background = value
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: Theme.spacingL
            SectionTitle { title: qsTr("Padding") }
            OptionBox {
                Layout.fillWidth: true
                implicitWidth: paddingRow.implicitWidth + 20
                implicitHeight: 50
                RowLayout {
                    id: paddingRow
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10
                    spacing: Theme.spacingM
                    Repeater {
                        model: sections.viewModel.paddingOptions
                        delegate: OptionChip {
                            id: paddingChip
                            required property string value
                            required property string label
                            required property int index
                            objectName: "padding_" + value
                            implicitWidth: 34
                            implicitHeight: 34
                            text: label
                            Accessible.name: qsTr("Padding %1").arg(label)
                            selected: sections.viewModel.padding === value
                            onClicked: sections.viewModel.padding = value
                            contentItem: Item {
                                // The card in miniature: the frame of its padding, the strip below.
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 18
                                    height: 20
                                    radius: Theme.radiusXS
                                    color: paddingChip.foreground
                                    Rectangle {
                                        anchors.fill: parent
                                        anchors.leftMargin: paddingChip.index
                                        anchors.rightMargin: paddingChip.index
                                        anchors.topMargin: paddingChip.index
                                        anchors.bottomMargin: Theme.spacingXS
                                        radius: 1
                                        color: Theme.withAlpha(Theme.sectionBackground, 0.75)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingL
        SectionTitle { title: qsTr("Camera info") }
        OptionBox {
            Layout.fillWidth: true
            implicitHeight: cameraColumn.implicitHeight
            ColumnLayout {
                id: cameraColumn
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
                ToggleRow {
                    objectName: "showCameraInfo"
                    Layout.fillWidth: true
                    label: qsTr("Show")
                    isOn: sections.viewModel.showCameraInfo
                    onToggled: on => sections.viewModel.showCameraInfo = on
                    Accessible.name: qsTr("Show camera info")
                }
                RowLayout {
                    objectName: "alignmentRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    Layout.leftMargin: Theme.spacing3XL
                    Layout.rightMargin: Theme.spacing3XL
                    spacing: Theme.spacingM
                    enabled: sections.viewModel.showCameraInfo
                    opacity: enabled ? 1 : 0.4
                    AppText {
                        Layout.fillWidth: true
                        text: qsTr("Alignment")
                        color: Theme.text
                        font.pixelSize: Theme.subheadlineSize
                    }
                    Row {
                        spacing: Theme.spacingXS
                        Repeater {
                            model: sections.viewModel.alignmentOptions
                            delegate: OptionChip {
                                id: edgeChip
                                required property string value
                                required property string label
                                required property string iconName
                                objectName: "alignment_" + value
                                implicitWidth: 34
                                implicitHeight: 34
                                text: label
                                Accessible.name: qsTr("Camera info at the %1").arg(label)
                                selected: sections.viewModel.cameraInfoAlignment === value
                                onClicked: sections.viewModel.cameraInfoAlignment = value
                                contentItem: Item {
                                    Icon {
                                        anchors.centerIn: parent
                                        name: edgeChip.iconName
                                        size: 16
                                        color: edgeChip.foreground
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingL
        SectionTitle { title: qsTr("Exif") }
        OptionBox {
            Layout.fillWidth: true
            implicitHeight: 44
            ToggleRow {
                objectName: "showExif"
                anchors.fill: parent
                label: qsTr("Show")
                isOn: sections.viewModel.showExif
                onToggled: on => sections.viewModel.showExif = on
                Accessible.name: qsTr("Show exposure settings")
            }
        }
    }

    ColumnLayout {
        id: creator
        objectName: "creatorSection"
        Layout.fillWidth: true
        spacing: Theme.spacingL
        SectionTitle { title: qsTr("Creator") }
        OptionBox {
            Layout.fillWidth: true
            implicitHeight: creatorColumn.implicitHeight
            ColumnLayout {
                id: creatorColumn
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 0
                ToggleRow {
                    objectName: "showCreator"
                    Layout.fillWidth: true
                    label: qsTr("Show")
                    isOn: sections.viewModel.showCreator
                    onToggled: on => sections.viewModel.showCreator = on
                    Accessible.name: qsTr("Show creator")
                }
                RowLayout {
                    objectName: "handleRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    Layout.leftMargin: Theme.spacing2XL
                    Layout.rightMargin: Theme.spacing2XL
                    Layout.bottomMargin: Theme.spacingXS
                    spacing: Theme.spacingM
                    enabled: sections.viewModel.showCreator
                    opacity: enabled ? 1 : 0.4
                    TextField {
                        id: handleField
                        objectName: "handleField"
                        Layout.fillWidth: true
                        text: sections.viewModel.userHandle
                        Accessible.description: sections.placeholders[sections.placeholderIndex]
                        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        color: Theme.text
                        font.family: Theme.systemFamily
                        font.pixelSize: Theme.subheadlineSize
                        selectByMouse: true
                        background: null
                        Accessible.name: qsTr("Handle")
                        onTextEdited: sections.viewModel.userHandle = text
                        // Return, or Escape, ends the editing.
                        onAccepted: focus = false
                        Keys.onEscapePressed: focus = false

                        // The placeholder, the leaving one fading out as the next fades in.
                        Text {
                            id: placeholderOld
                            objectName: "placeholderLeaving"
                            x: handleField.leftPadding
                            width: handleField.width - handleField.leftPadding - handleField.rightPadding
                            anchors.verticalCenter: parent.verticalCenter
                            visible: handleField.length === 0 && handleField.preeditText.length === 0
                            elide: Text.ElideRight
                            color: Theme.secondaryText
                            font: handleField.font
                            opacity: 0
                            text: sections.previousPlaceholderIndex >= 0
                                  ? sections.placeholders[sections.previousPlaceholderIndex] : ""
                        }
                        Text {
                            id: placeholderNew
                            objectName: "placeholder"
                            x: handleField.leftPadding
                            width: handleField.width - handleField.leftPadding - handleField.rightPadding
                            anchors.verticalCenter: parent.verticalCenter
                            visible: handleField.length === 0 && handleField.preeditText.length === 0
                            elide: Text.ElideRight
                            color: Theme.secondaryText
                            font: handleField.font
                            text: sections.placeholders[sections.placeholderIndex]
                        }
                    }
                    HapticButtonStyle {
                        objectName: "clearHandleButton"
                        visible: handleField.text.length > 0
                        implicitWidth: 28
                        implicitHeight: 28
                        Accessible.name: qsTr("Clear handle")
                        contentItem: Item {
                            Icon { anchors.centerIn: parent; name: "xmark.circle.fill"; size: 16; color: Theme.secondaryText }
                        }
                        onClicked: sections.viewModel.userHandle = ""
                    }
                }
            }
        }
    }
}
