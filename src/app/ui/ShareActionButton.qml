import QtQuick
import Vistrel.Theme
import Vistrel.Ui

SecondaryButton {
    text: qsTr("Share")
    iconName: "instagram"
    hapticType: HapticManager.Button
    foregroundColor: Theme.withAlpha(Theme.text, 0.9)
}
