import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// One request of the board: its vote button with the count, its title and description.
ColumnLayout {
    id: row
    required property int index
    required property string requestId
    required property string title
    required property string details
    required property int votes
    required property bool voted
    property bool last: false
    signal vote()

    objectName: "request_" + index
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Theme.spacing3XL
        spacing: Theme.spacing2XL

        HapticButtonStyle {
            objectName: "voteButton"
            Layout.alignment: Qt.AlignTop
            hapticType: HapticManager.Button
            focusRadius: Theme.radiusL
            padding: 0
            Accessible.name: row.voted ? qsTr("%n votes, you voted", "", row.votes) : qsTr("Vote, %n votes", "", row.votes)
            contentItem: Rectangle {
                implicitWidth: 46
                implicitHeight: 50
                radius: Theme.radiusL
                color: row.voted ? Theme.withAlpha(Theme.main, 0.14) : Theme.settingBackground
                border.width: 1
                border.color: row.voted ? Theme.main : Theme.withAlpha(Theme.hairline, 0.15)
                Column {
                    anchors.centerIn: parent
                    spacing: Theme.spacing2XS
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "chevron.right"
                        size: 12
                        rotation: -90
                        color: row.voted ? Theme.main : Theme.secondaryText
                    }
                    AppText {
                        objectName: "voteCount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: row.votes
                        color: row.voted ? Theme.main : Theme.text
                        font.pixelSize: Theme.subheadlineSize
                        font.weight: Font.Bold
                    }
                }
            }
            onClicked: row.vote()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXS
            AppText {
                Layout.fillWidth: true
                text: row.title
                wrapMode: Text.Wrap
                color: Theme.text
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }
            AppText {
                Layout.fillWidth: true
                visible: row.details.length > 0
                text: row.details
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: Theme.footnoteSize
            }
        }
    }
    SettingsCardDivider {
        visible: !row.last
        Layout.fillWidth: true
    }
}
