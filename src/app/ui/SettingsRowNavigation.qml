import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// A row that leads somewhere: icon, title, optional trailing content and text, chevron.
// Placed in a SettingsCardRow, which makes the whole row tappable.
RowLayout {
    id: row
    property string systemName
    property url resource
    property string title
    property string trailingTitle
    default property alias trailingView: trailing.data
    signal action()

    function activate() { action() }

    width: parent ? parent.width : implicitWidth
    spacing: Theme.spacingM

    RowImageView {
        visible: row.systemName.length > 0 || String(row.resource).length > 0
        systemName: row.systemName
        resource: row.resource
    }
    AppText {
        text: row.title
        color: Theme.text
        font.pixelSize: Theme.bodySize
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    Item {
        id: trailing
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
        visible: children.length > 0
    }
    AppText {
        objectName: "trailingTitle"
        visible: row.trailingTitle.length > 0
        text: row.trailingTitle
        color: Theme.secondaryText
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Bold
        maximumLineCount: 1
    }
    Icon {
        name: "chevron.right"
        size: 10
        color: Theme.secondaryText
    }
}
