import QtQuick
import Vistrel.Ui

PrimaryButton {
    text: qsTr("Save")
    iconName: "square.and.arrow.down.fill"
    hapticType: HapticManager.Button
}
