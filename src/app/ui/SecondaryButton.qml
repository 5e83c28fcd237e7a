import QtQuick
import Vistrel.Theme
import Vistrel.Ui

// The neutral capsule button, as wide as its label.
PressScaleButtonStyle {
    id: button
    property string iconName
    property color foregroundColor: Theme.text
    focusRadius: height / 2
    contentItem: CapsuleLabel {
        title: button.text
        iconName: button.iconName
        foreground: button.foregroundColor
        color: Theme.withAlpha(Theme.hairline, 0.06)
    }
}
