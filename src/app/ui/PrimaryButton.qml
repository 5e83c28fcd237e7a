import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// The filled-tint capsule button; it takes the full width of its row.
PressScaleButtonStyle {
    id: button
    property string iconName
    focusRadius: height / 2
    Layout.fillWidth: true
    contentItem: CapsuleLabel {
        title: button.text
        iconName: button.iconName
        foreground: Theme.main
        color: Theme.withAlpha(Theme.main, 0.1)
    }
}
