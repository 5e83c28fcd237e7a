import QtQuick
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// A captioned switch row. A tap on the caption plays the selection haptic, then asks for the flip;
// a tap on the switch asks without a haptic.
Item {
    id: row
    property string label
    property bool isOn: false
    signal toggled(bool on)

    implicitHeight: 44
    implicitWidth: layout.implicitWidth + 32

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing3XL
        anchors.rightMargin: Theme.spacing3XL
        spacing: Theme.spacingM
        AppText {
            text: row.label
            color: Theme.text
            font.pixelSize: Theme.subheadlineSize
            elide: Text.ElideRight
            Layout.fillWidth: true
            Layout.fillHeight: true
            verticalAlignment: Text.AlignVCenter
            TapHandler {
                enabled: row.enabled
                onTapped: {
                    HapticManager.play(HapticManager.Selection)
                    row.toggled(!row.isOn)
                }
            }
        }
        CapsuleSwitch {
            objectName: "switch"
            accessibleName: row.Accessible.name !== "" ? row.Accessible.name : row.label
            isOn: row.isOn
            thumbShadowColor: Qt.rgba(0, 0, 0, 0.25)
            switchWidth: 40
            thumbPadding: 3
            animationDuration: 0.25
            onToggled: (on) => row.toggled(on)
        }
    }
}
