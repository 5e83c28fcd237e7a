import QtQuick
import Vistrel.Ui

PrimaryButton {
    text: "Save"
    iconName: "square.and.arrow.down.fill"
    hapticType: HapticManager.Button
}
