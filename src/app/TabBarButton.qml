import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme
import Vistrel.Ui

// One tab of the bottom bar: its icon turns filled while the tab is selected. A TabButton, so that
// a screen reader hears a page tab (Qt 6.4 gives a control its type's role); the tab bar's
// `selected`, not a click, checks it.
T.TabButton {
    id: tab
    property string iconName
    property string selectedIconName
    property bool selected: false

    focusPolicy: Qt.StrongFocus
    implicitWidth: 120
    implicitHeight: 54
    checkable: false
    autoExclusive: false
    checked: selected
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // A screen reader's press opens the tab, as a click does.
    Accessible.onPressAction: clicked()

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
