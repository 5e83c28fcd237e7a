import QtQuick
import QtQuick.Templates as T
import Vistrel.Theme

// The app's own switch: a capsule track with a sliding capsule thumb. It shows `isOn` and asks
// for the flipped value through `toggled`; the owner of the value stores it. A CheckBox, so that a
// screen reader hears a check box, on or off (Qt 6.4 gives a control its type's role).
T.CheckBox {
    id: control
    property bool isOn: false
    property color thumbShadowColor: Qt.rgba(0, 0, 0, 0.25)
    property real switchWidth: 40
    property real thumbPadding: 3
    property real animationDuration: 0.25
    signal toggled(bool on)

    readonly property real thumbTravel: switchWidth / 2 - 2 * thumbPadding

    implicitWidth: switchWidth
    implicitHeight: switchWidth / 2
    focusPolicy: Qt.StrongFocus
    padding: 0

    // What a screen reader calls it: the setting it switches, where the owner names one; it says
    // on or off from the checked state.
    property string accessibleName: isOn ? qsTr("On") : qsTr("Off")
    // Checkable, so that Qt reports a check box; a click keeps the state (nextCheckState), and the
    // owner's answer to `toggled` changes it through isOn.
    checkable: true
    checked: isOn
    nextCheckState: function() { return control.checkState }
    indicator: null
    Accessible.name: accessibleName
    Accessible.description: qsTr("Tap to toggle")
    // A screen reader's press or toggle flips it, as a click does.
    Accessible.onToggleAction: if (enabled) toggled(!isOn)
    Accessible.onPressAction: if (enabled) toggled(!isOn)

    onClicked: toggled(!isOn)
    Keys.onReturnPressed: if (enabled) toggled(!isOn)
    Keys.onEnterPressed: if (enabled) toggled(!isOn)

    background: Rectangle {
        objectName: "track"
        radius: height / 2
        color: control.isOn ? Theme.withAlpha(Theme.main, 0.25) : Theme.switchBackground
        Behavior on color {
            ColorAnimation { duration: control.animationDuration * 1000; easing.type: Easing.InOutQuad }
        }
    }
    contentItem: Item {
        Rectangle {
            objectName: "thumb"
            x: control.thumbPadding + (control.isOn ? control.thumbTravel : 0)
            y: control.thumbPadding
            width: control.switchWidth / 2
            height: control.switchWidth / 2 - 2 * control.thumbPadding
            radius: height / 2
            color: control.isOn ? Theme.main : Theme.switchThumb
            Behavior on x {
                NumberAnimation { duration: control.animationDuration * 1000; easing.type: Easing.InOutQuad }
            }
            Behavior on color {
                ColorAnimation { duration: control.animationDuration * 1000; easing.type: Easing.InOutQuad }
            }
            // The shadow: the thumb's shape one point lower, drawn below it.
            Rectangle {
                y: 1
                z: -1
                width: parent.width
                height: parent.height
                radius: parent.radius
                color: control.thumbShadowColor
            }
        }
    }
    FocusRing { control: control; cornerRadius: control.height / 2 }
}
