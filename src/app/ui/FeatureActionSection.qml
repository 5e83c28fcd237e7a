import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// The Share and Save bar at the bottom of every tool screen; inert until a photo is chosen.
RowLayout {
    id: section
    property bool isImageSelected: false
    signal share()
    signal save()

    spacing: Theme.spacingXL
    enabled: isImageSelected
    opacity: isImageSelected ? 1 : 0.45

    ShareActionButton {
        objectName: "shareButton"
        onClicked: section.share()
    }
    SaveActionButton {
        objectName: "saveButton"
        onClicked: section.save()
    }
}
