import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

// The sample strip: logo, camera name and exposure line above the handle, black on white in
// either appearance, like a printed card. Every line shrinks to 60 % before it would overflow.
Rectangle {
    id: strip
    readonly property real s: height
    readonly property real w: width

    color: "white"

    // A Text of its own, not an AppText: a text that fits its size to its width takes its face
    // in the same object as its size, or the fit comes out at another size.
    component StripText: Text {
        property real size: 10
        font.family: Theme.systemFamily
        font.pixelSize: Math.max(1, size)
        minimumPixelSize: Math.max(1, size * 0.6)
        fontSizeMode: Text.HorizontalFit
        // One line as tall as its size: the strip's rows and gaps then fill it exactly.
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.max(1, size * 1.05)
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideNone
    }

    // 0.14 of the height above and below is what the two rows and their gap leave over.
    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 0.06 * strip.w
        anchors.rightMargin: 0.06 * strip.w
        spacing: 0.12 * strip.s

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                spacing: 0.025 * strip.w
                Image {
                    Layout.preferredHeight: 0.33 * strip.s
                    Layout.preferredWidth: 0.33 * strip.s * sourceSize.width / Math.max(1, sourceSize.height)
                    source: "qrc:/pictures/Brands/apple.png"
                    fillMode: Image.PreserveAspectFit
                }
                Rectangle {
                    Layout.preferredWidth: 0.5
                    Layout.preferredHeight: 0.44 * strip.s
                    color: Qt.rgba(0, 0, 0, 0.18)
                }
                StripText {
                    objectName: "stripCameraName"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    text: "iPhone 17"
                    size: 0.3 * strip.s
                    font.weight: Font.DemiBold
                    color: Qt.rgba(0, 0, 0, 0.9)
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 0.05 * strip.w
            }
            StripText {
                objectName: "stripExposure"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                horizontalAlignment: Text.AlignRight
                text: "ISO 100 · f2.8 · 1/250s"
                size: 0.3 * strip.s
                font.weight: Font.Medium
                color: "black"
            }
        }
        StripText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "@vistrel"
            size: 0.27 * strip.s
            color: Qt.rgba(0, 0, 0, 0.55)
        }
    }
}
