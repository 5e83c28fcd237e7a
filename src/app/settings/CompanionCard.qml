import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// The card of the maker's companion camera app, Lumet. Until it is installed the card offers a
// discount; a tap opens its store page either way.
SettingsCard {
    id: card
    property bool installed: false
    signal clicked()

    SettingsCardRow {
        objectName: "companionRow"
        Accessible.name: card.installed ? qsTr("Lumet, open its store page")
                                        : qsTr("Lumet, special offer, open its store page")
        onClicked: card.clicked()

        RowLayout {
            width: parent.width
            spacing: Theme.spacingXL

            CompanionIcon {
                Layout.alignment: Qt.AlignTop
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing2XS
                spacing: Theme.spacing2XS
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacingM
                    AppText {
                        text: "Lumet"
                        color: Theme.text
                        font.pixelSize: Theme.calloutSize
                        font.weight: Font.DemiBold
                    }
                    Rectangle {
                        objectName: "specialOfferBadge"
                        visible: !card.installed
                        implicitWidth: badge.implicitWidth + 20
                        implicitHeight: badge.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(0.2, 0.7, 0.35, 0.12)
                        AppText {
                            id: badge
                            anchors.centerIn: parent
                            text: qsTr("Special Offer")
                            color: Theme.dark ? "#4cd07d" : "#248a3d"
                            font.pixelSize: Theme.caption2Size
                            font.weight: Font.Bold
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                AppText {
                    Layout.fillWidth: true
                    text: qsTr("Capture ProRAW with DSLR-like manual controls.")
                    wrapMode: Text.Wrap
                    color: Theme.text
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Light
                }
                AppText {
                    objectName: "discountLine"
                    visible: !card.installed
                    Layout.fillWidth: true
                    text: qsTr("Exclusive discount for Vistrel users")
                    wrapMode: Text.Wrap
                    color: Theme.main
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.Medium
                }
            }
        }
    }
}
