import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// Stands in for a tool screen that is not built yet.
Page {
    id: view
    objectName: "toolPlaceholder"
    property string destination

    readonly property var titles: ({ grid: qsTr("Grid"), panorama: qsTr("Panorama"), square: qsTr("Square"),
                                     shotCard: qsTr("ShotCard") })

    background: Rectangle { color: Theme.settingBackground }
    header: ScreenHeader {
        title: view.titles[view.destination] || ""
        onBack: view.StackView.view.pop()
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 8
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Coming soon")
            color: Theme.text
            font.family: Theme.headlineFamily
            font.pixelSize: 24
            font.weight: Font.Bold
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("This tool arrives in a later version.")
            color: Theme.secondaryText
            font.family: Theme.systemFamily
            font.pixelSize: Theme.subheadlineSize
        }
    }
}
