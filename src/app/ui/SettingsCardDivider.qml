import QtQuick
import QtQuick.Layouts
import Vistrel.Theme

Rectangle {
    Layout.fillWidth: true
    implicitHeight: 0.5
    color: Theme.withAlpha(Theme.hairline, 0.15)
}
