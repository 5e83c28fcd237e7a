import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

// The profile's avatar, name and three statistics, as placeholders.
RowLayout {
    spacing: Theme.spacing3XL

    component StatPlaceholder: ColumnLayout {
        spacing: Theme.spacingS
        Rectangle {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 10
            radius: 5
            color: Theme.withAlpha(Theme.hairline, 0.1)
        }
        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 8
            radius: Theme.radiusS
            color: Theme.withAlpha(Theme.hairline, 0.1)
        }
    }

    Rectangle {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 58
        Layout.preferredHeight: 58
        radius: 29
        color: Theme.withAlpha(Theme.hairline, 0.18)
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        spacing: Theme.spacing3XL
        Rectangle {
            Layout.preferredWidth: 76
            Layout.preferredHeight: 10
            Layout.topMargin: 5
            radius: 5
            color: Theme.withAlpha(Theme.hairline, 0.18)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXL
            StatPlaceholder {}
            Item { Layout.fillWidth: true }
            StatPlaceholder {}
            Item { Layout.fillWidth: true }
            StatPlaceholder {}
            Item { Layout.fillWidth: true }
        }
    }
}
