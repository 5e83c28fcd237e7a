import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// Below the main Settings card: who made the app and where, and its version and build number,
// centred in the full width.
ColumnLayout {
    id: footer
    property string makerCity
    property string versionLine

    spacing: Theme.spacingL

    // A layout is never wider than its children allow, so the row is centred inside a filling item.
    Item {
        Layout.fillWidth: true
        implicitHeight: makerLine.implicitHeight
        RowLayout {
            id: makerLine
            objectName: "makerLine"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingXS
            AppText {
                text: qsTr("Made with").toUpperCase()
                color: Theme.secondaryText
                font.pixelSize: Theme.finePrintSize
                font.weight: Font.Medium
                font.letterSpacing: 1
            }
            Icon {
                Layout.topMargin: -2
                name: "heart.fill"
                size: 10
                color: "#e5484d"
            }
            AppText {
                objectName: "makerCity"
                text: qsTr("in %1").arg(footer.makerCity).toUpperCase()
                color: Theme.secondaryText
                font.pixelSize: Theme.finePrintSize
                font.weight: Font.Medium
                font.letterSpacing: 1
            }
            // The Indian flag, drawn: the bundled fonts hold no emoji.
            Column {
                objectName: "flag"
                Accessible.name: qsTr("India")
                Repeater {
                    model: ["#ff9933", "#ffffff", "#138808"]
                    delegate: Rectangle {
                        id: stripe
                        required property string modelData
                        width: 14
                        height: 3
                        color: stripe.modelData
                        Rectangle {
                            visible: stripe.modelData === "#ffffff"
                            anchors.centerIn: parent
                            width: 3
                            height: 3
                            radius: 1.5
                            color: "#000080"
                        }
                    }
                }
            }
        }
    }
    AppText {
        objectName: "versionLine"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: footer.versionLine
        color: Theme.secondaryText
        font.pixelSize: Theme.finePrintSize
        font.weight: Font.Light
    }
}
