pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Vistrel.Home
import Vistrel.Shell
import Vistrel.Theme

// The small square illustration of a tool card. The panorama preview pages through three
// pictures on the shared preview clock; the others are still.
Item {
    id: preview
    // The card's tool: a Tool value (none: -1).
    property int toolkit: -1
    property real side: 90
    property int panoramaPageIndex: 0

    width: side
    height: side
    clip: true

    // The preview of the card's tool. Repeaters rather than a Loader: Qt 6.4's Loader cannot
    // create this file's bound components.
    Repeater { model: preview.toolkit === Tool.Panorama ? 1 : 0; delegate: panorama }
    Repeater { model: preview.toolkit === Tool.Grid ? 1 : 0; delegate: grid }
    Repeater { model: preview.toolkit === Tool.Square ? 1 : 0; delegate: square }
    Repeater { model: preview.toolkit === Tool.ShotCard ? 1 : 0; delegate: shotCard }

    Component {
        id: panorama
        Item {
            objectName: "panoramaPreview"
            width: preview.side
            height: preview.side
            Component.onCompleted: PreviewClock.subscribe()
            Component.onDestruction: PreviewClock.unsubscribe()
            Connections {
                target: PreviewClock
                function onTick() { preview.panoramaPageIndex = (preview.panoramaPageIndex + 1) % 3 }
            }
            Row {
                objectName: "panoramaPages"
                x: -preview.panoramaPageIndex * preview.side
                Behavior on x {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: 450; easing.type: Easing.InOutQuad }
                }
                Repeater {
                    model: ["panorama1", "panorama2", "panorama3"]
                    delegate: Image {
                        required property string modelData
                        width: preview.side
                        height: preview.side
                        source: "qrc:/pictures/" + modelData + ".jpg"
                        sourceSize.width: Math.ceil(preview.side * 2)
                        sourceSize.height: Math.ceil(preview.side * 2)
                        fillMode: Image.PreserveAspectCrop
                    }
                }
            }
        }
    }

    Component {
        id: grid
        Item {
            width: preview.side
            height: preview.side
            Image {
                anchors.fill: parent
                source: "qrc:/pictures/grid.jpg"
                sourceSize.width: Math.ceil(preview.side * 2)
                sourceSize.height: Math.ceil(preview.side * 2)
                fillMode: Image.PreserveAspectCrop
            }
            Repeater {
                model: 2
                delegate: Rectangle {
                    required property int index
                    x: (index + 1) * preview.side / 3 - width / 2
                    width: Math.max(preview.side / 90, 0.5)
                    height: preview.side
                    color: "#2E070B"
                }
            }
            Repeater {
                model: 2
                delegate: Rectangle {
                    required property int index
                    y: (index + 1) * preview.side / 3 - height / 2
                    width: preview.side
                    height: Math.max(preview.side / 90, 0.5)
                    color: "#2E070B"
                }
            }
        }
    }

    Component {
        id: square
        Item {
            id: squarePreview
            width: preview.side
            height: preview.side
            readonly property real band: Math.max(preview.side / 6, 4)
            Image {
                anchors.fill: parent
                source: "qrc:/pictures/nocrop.jpg"
                sourceSize.width: Math.ceil(preview.side * 2)
                sourceSize.height: Math.ceil(preview.side * 2)
                fillMode: Image.PreserveAspectCrop
            }
            Rectangle { width: squarePreview.width; height: squarePreview.band; color: Theme.onMedia }
            Rectangle {
                y: squarePreview.height - height
                width: squarePreview.width
                height: squarePreview.band
                color: Theme.onMedia
            }
        }
    }

    Component {
        id: shotCard
        // Drawn in the light scheme whatever the app's appearance.
        Column {
            id: shotCardPreview
            readonly property real strip: preview.side * 0.18
            readonly property real rowTextSize: Math.max(strip * 0.34, 1)
            Image {
                width: preview.side
                height: preview.side - shotCardPreview.strip
                source: "qrc:/pictures/shotcard.jpg"
                sourceSize.width: Math.ceil(preview.side * 2)
                sourceSize.height: Math.ceil(preview.side * 2)
                fillMode: Image.PreserveAspectCrop
                clip: true
            }
            Rectangle {
                objectName: "shotCardPreviewStrip"
                width: preview.side
                height: shotCardPreview.strip
                color: "#ffffff"
                Column {
                    objectName: "shotCardPreviewLines"
                    anchors.centerIn: parent
                    width: parent.width - 2 * preview.side * 0.05
                    spacing: shotCardPreview.strip * 0.12
                    // The row, inset from the strip's sides; its texts shrink to 60 % before it
                    // would overflow, and it stands in the middle when it is narrower.
                    // Its texts fit their size to their width: each takes its face in the same object
                    // as its size (a Text, not an AppText), or the fit comes out at another size.
                    RowLayout {
                        objectName: "shotCardPreviewRow"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, parent.width)
                        spacing: preview.side * 0.03
                        Image {
                            Layout.preferredHeight: shotCardPreview.rowTextSize * 1.1
                            Layout.preferredWidth: Layout.preferredHeight * 2.2
                            source: "qrc:/pictures/Brands/apple.png"
                            sourceSize.width: 64
                            sourceSize.height: 29
                            fillMode: Image.PreserveAspectFit
                        }
                        Rectangle {
                            Layout.preferredWidth: 0.5
                            Layout.preferredHeight: shotCardPreview.rowTextSize
                            color: Qt.rgba(0, 0, 0, 0.18)
                        }
                        Text {
                            objectName: "shotCardPreviewCamera"
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            //: The camera name on the ShotCard card's sample strip.
                            text: qsTr("iPhone 17")
                            font.family: Theme.systemFamily
                            font.pixelSize: shotCardPreview.rowTextSize
                            font.weight: Font.DemiBold
                            minimumPixelSize: Math.max(shotCardPreview.rowTextSize * 0.6, 1)
                            fontSizeMode: Text.HorizontalFit
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Qt.rgba(0, 0, 0, 0.9)
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth
                            //: The exposure line on the ShotCard card's sample strip.
                            text: qsTr("ISO 100 · f2.8")
                            font.family: Theme.systemFamily
                            font.pixelSize: shotCardPreview.rowTextSize
                            font.weight: Font.Medium
                            minimumPixelSize: Math.max(shotCardPreview.rowTextSize * 0.6, 1)
                            fontSizeMode: Text.HorizontalFit
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: "#000000"
                        }
                    }
                    Text {
                        objectName: "shotCardPreviewHandle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        //: The creator handle on the ShotCard card's sample strip.
                        text: qsTr("@vistrel")
                        font.family: Theme.systemFamily
                        font.pixelSize: Math.max(shotCardPreview.rowTextSize * 0.9, 1)
                        minimumPixelSize: Math.max(shotCardPreview.rowTextSize * 0.9 * 0.6, 1)
                        fontSizeMode: Text.HorizontalFit
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        color: Qt.rgba(0, 0, 0, 0.55)
                    }
                }
            }
        }
    }
}
