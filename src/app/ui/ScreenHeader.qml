import QtQuick
import Vistrel.Theme
import Vistrel.Ui

// The bar of a pushed screen: a back button and the inline title. Escape goes back too.
Item {
    id: header
    property string title
    property bool showsBack: true
    // Off while a sheet over the screen takes Escape for itself.
    property bool escapeGoesBack: true
    // Buttons at the trailing end of the bar.
    default property alias trailing: trailingRow.data
    signal back()

    implicitHeight: 48
    implicitWidth: 200

    HapticButtonStyle {
        id: backButton
        objectName: "backButton"
        visible: header.showsBack
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        padding: Theme.spacingM
        Accessible.name: qsTr("Back")
        contentItem: Icon { name: "chevron.backward"; size: 18; color: Theme.main }
        onClicked: header.back()
    }
    Text {
        objectName: "screenTitle"
        anchors.centerIn: parent
        width: parent.width - 2 * 56
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: header.title
        color: Theme.text
        font: Theme.inlineTitleFont
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingM
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingXS
    }
    Shortcut {
        sequences: ["Escape", StandardKey.Back] // qmllint disable unqualified
        enabled: header.showsBack && header.visible && header.escapeGoesBack
        onActivated: header.back()
    }
}
