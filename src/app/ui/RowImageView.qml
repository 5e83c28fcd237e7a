import QtQuick
import Vistrel.Theme

// The 28-point icon cell of a settings row: a system symbol, or an image of the app's catalogue.
Item {
    id: cell
    property string systemName
    property url resource

    implicitWidth: 28
    implicitHeight: 28

    Icon {
        anchors.centerIn: parent
        visible: cell.systemName.length > 0
        name: cell.systemName
        size: 18
        color: Theme.text
    }
    Image {
        anchors.centerIn: parent
        visible: cell.systemName.length === 0 && String(cell.resource).length > 0
        source: cell.resource
        width: 22
        height: 22
        sourceSize.width: 44
        sourceSize.height: 44
        fillMode: Image.PreserveAspectFit
    }
}
