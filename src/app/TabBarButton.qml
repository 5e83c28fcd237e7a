import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme
import Vistrel.Ui

// One tab of the bottom bar: its icon turns filled while the tab is selected.
T.AbstractButton {
    id: tab
    property string iconName
    property string selectedIconName
    property bool selected: false

    focusPolicy: Qt.StrongFocus
    implicitWidth: 120
    implicitHeight: 54
    Accessible.role: Accessible.PageTab
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Column {
        spacing: 3
        topPadding: 7
        Icon {
            objectName: "tabIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            name: tab.selected ? tab.selectedIconName : tab.iconName
            size: 24
            color: tab.selected ? Theme.main : Theme.secondaryText
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tab.text
            color: tab.selected ? Theme.main : Theme.secondaryText
            font.pixelSize: Theme.caption2Size
            font.weight: Font.Medium
        }
    }
    FocusRing { control: tab; cornerRadius: Theme.radiusL }
}
