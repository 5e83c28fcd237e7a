import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// A row that performs an action: icon and label. Placed in a SettingsCardRow.
RowLayout {
    id: row
    property string systemName
    property url resource
    property string label
    signal action()

    function activate() { action() }

    width: parent ? parent.width : implicitWidth
    spacing: Theme.spacingM

    RowImageView {
        systemName: row.systemName
        resource: row.resource
    }
    AppText {
        text: row.label
        color: Theme.text
        font.pixelSize: Theme.bodySize
        Layout.fillWidth: true
    }
}
