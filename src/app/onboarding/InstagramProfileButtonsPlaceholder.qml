import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

// The profile's buttons, as placeholders: a wide one and a small one.
RowLayout {
    spacing: Theme.spacingM
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 28
        radius: Theme.radiusM
        color: Theme.withAlpha(Theme.hairline, 0.08)
    }
    Rectangle {
        Layout.preferredWidth: 42
        Layout.preferredHeight: 28
        radius: Theme.radiusM
        color: Theme.withAlpha(Theme.hairline, 0.08)
    }
}
