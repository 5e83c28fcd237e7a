pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Grid
import Vistrel.Photo
import Vistrel.Theme
import Vistrel.Ui

// "Post to Instagram": the exported tiles posted one after the other, bottom-right first. Each
// close of the share sheet moves on to the next tile, whether the user posted or cancelled.
Popup {
    id: sheet
    objectName: "gridShareSheet"
    required property GridViewModel viewModel
    readonly property int tileCount: viewModel.sharePreviewCount
    readonly property bool allShared: viewModel.selectedShareIndex < 0
    signal shareTile(var items)

    parent: Overlay.overlay
    modal: true
    focus: true
    // Only the close button and Escape close it: a stray click outside must not lose the place in
    // the posting sequence.
    closePolicy: Popup.CloseOnEscape
    width: parent ? parent.width : 0
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
    y: parent ? parent.height - Math.min(implicitHeight, parent.height) : 0
    topPadding: 30
    bottomPadding: Theme.spacing3XL
    leftPadding: Theme.spacing4XL
    rightPadding: Theme.spacing4XL

    background: Rectangle {
        color: Theme.settingBackground
        radius: 18
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
    Overlay.modal: Rectangle { color: Theme.withAlpha(Theme.scrim, 0.35) }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.reduceMotion ? 0 : 200; easing.type: Easing.OutCubic }
    }

    contentWidth: content.implicitWidth
    contentHeight: content.implicitHeight

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: Theme.spacing3XL
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Post to Instagram")

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: qsTr("Post to Instagram")
                color: Theme.text
                headline: true
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
            HapticButtonStyle {
                objectName: "closeTileSheet"
                implicitWidth: 28
                implicitHeight: 28
                focusRadius: Theme.radiusXL
                Accessible.name: qsTr("Close")
                background: Rectangle { radius: Theme.radiusXL; color: Theme.withAlpha(Theme.hairline, 0.08) }
                contentItem: Item { Icon { anchors.centerIn: parent; name: "xmark"; size: 12; color: Theme.secondaryText } }
                onClicked: sheet.close()
            }
        }

        // The tiles in grid order: number, dimmed once posted, outlined while current.
        Grid {
            id: tiles
            Layout.alignment: Qt.AlignHCenter
            columns: 3
            spacing: Theme.spacingXS
            // As wide as the sheet allows, but short enough that the whole sheet fits the window.
            readonly property int rows: Math.max(1, Math.ceil(sheet.tileCount / 3))
            readonly property real side: Math.min((sheet.availableWidth - 2 * spacing) / 3,
                                                  ((sheet.parent ? sheet.parent.height : 800) * 0.4
                                                   - (rows - 1) * spacing) / rows * 3 / 4)
            Repeater {
                model: sheet.tileCount
                delegate: Item {
                    id: tile
                    required property int index
                    readonly property bool posted: index >= sheet.tileCount - sheet.viewModel.sharedTileCount
                    readonly property bool current: index === sheet.viewModel.selectedShareIndex
                    objectName: "tile_" + index
                    width: tiles.side
                    height: tiles.side * 4 / 3
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("Tile %1 of %2").arg(sheet.tileCount - tile.index).arg(sheet.tileCount)
                                     + (tile.posted ? qsTr(", posted") : "")

                    PhotoCanvasImage {
                        anchors.fill: parent
                        image: sheet.viewModel.sharePreviewImage(tile.index) // qmllint disable type
                    }
                    Rectangle {
                        objectName: "postedDim"
                        anchors.fill: parent
                        visible: tile.posted
                        color: Theme.withAlpha(Theme.scrim, 0.45)
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: tile.current
                        color: "transparent"
                        border.width: 4
                        border.color: Theme.main
                    }
                    Rectangle {
                        x: 5
                        y: 5
                        width: badge.implicitWidth + 10
                        height: badge.implicitHeight + 4
                        radius: height / 2
                        color: Theme.withAlpha(Theme.scrim, 0.6)
                        AppText {
                            id: badge
                            anchors.centerIn: parent
                            text: sheet.tileCount - tile.index
                            color: Theme.onMedia
                            font.pixelSize: Theme.caption2Size
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }

        Row {
            objectName: "postedCapsules"
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spacingXS
            Accessible.role: Accessible.ProgressBar
            Accessible.name: qsTr("%1 of %n tiles posted", "", sheet.tileCount).arg(sheet.viewModel.sharedTileCount)
            Repeater {
                model: sheet.tileCount
                delegate: Rectangle {
                    required property int index
                    width: 26
                    height: 6
                    radius: 3
                    color: index < sheet.viewModel.sharedTileCount ? Theme.main : Theme.atOpacity(Theme.secondaryText, 0.3)
                    Behavior on color { enabled: !Theme.reduceMotion; ColorAnimation { duration: 200 } }
                }
            }
        }

        // How to post: reverse order, with a miniature grid numbered as the tiles are.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: hint.implicitHeight + 20
            radius: Theme.radiusXL
            color: Theme.sectionBackground
            border.width: 1
            border.color: Theme.withAlpha(Theme.hairline, 0.1)
            RowLayout {
                id: hint
                anchors.fill: parent
                anchors.margins: Theme.spacingL
                spacing: Theme.spacingL
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    width: 24
                    height: 24
                    radius: 6
                    color: Theme.withAlpha(Theme.main, 0.12)
                    Icon { anchors.centerIn: parent; name: "arrow.up.to.line"; size: 14; color: Theme.main }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing2XS
                    AppText {
                        text: qsTr("Post in reverse order")
                        color: Theme.text
                        font.pixelSize: Theme.calloutSize
                        font.weight: Font.DemiBold
                    }
                    AppText {
                        objectName: "hintText"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("Start with tile 1, finish with tile %1.").arg(sheet.tileCount)
                        color: Theme.secondaryText
                        font.pixelSize: Theme.subheadlineSize
                    }
                }
                Grid {
                    Layout.alignment: Qt.AlignVCenter
                    columns: 3
                    spacing: Theme.spacing2XS
                    Repeater {
                        model: sheet.tileCount
                        delegate: Rectangle {
                            id: cell
                            required property int index
                            readonly property int number: sheet.tileCount - index
                            width: 14
                            height: 14
                            radius: 3
                            color: number === 1 ? Theme.mainFill
                                                : number <= 3 ? Theme.withAlpha(Theme.main, 0.2)
                                                              : Theme.atOpacity(Theme.secondaryText, 0.25)
                            AppText {
                                anchors.centerIn: parent
                                text: cell.number
                                color: cell.number === 1 ? Theme.onMedia : cell.number <= 3 ? Theme.main : Theme.secondaryText
                                font.pixelSize: Theme.finePrintSize
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }

        PressScaleButtonStyle {
            id: shareTileButton
            objectName: "shareTileButton"
            // Once every tile is shared the button is drawn quiet, its label in the text colour.
            readonly property color label: sheet.allShared ? Theme.text : Theme.onMedia
            Layout.fillWidth: true
            implicitHeight: 46
            focusRadius: 23
            text: sheet.allShared ? qsTr("All tiles shared")
                                  : qsTr("Share Tile %1").arg(sheet.viewModel.currentTileNumber)
            Accessible.name: text
            background: Rectangle {
                radius: height / 2
                color: sheet.allShared ? Theme.atOpacity(Theme.secondaryText, 0.3) : Theme.mainFill
            }
            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacingM
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "instagram"
                        size: 18
                        color: shareTileButton.label
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: shareTileButton.text
                        color: shareTileButton.label
                        font.pixelSize: Theme.calloutSize
                        font.weight: Font.DemiBold
                    }
                }
            }
            onClicked: {
                const items = sheet.viewModel.nextShareItems()
                if (items.length > 0)
                    sheet.shareTile(items)
            }
        }
    }
}
