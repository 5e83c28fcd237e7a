pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vistrel.Theme
import Vistrel.Ui

// The custom colour picker, in the app's own colours: a field of saturation (left to right) and
// brightness (bottom to top) in the chosen hue, a hue strip, the colour as "#RRGGBB", and the
// recent colours where the tool keeps them. Drawn with plain gradients, so that it shows the same
// whatever renders the window. Mouse, wheel and keys move both; Enter or Done accepts.
Popup {
    id: dialog
    property string title: qsTr("Custom Color")
    // The colours to offer beside the field; none hides the row.
    property list<color> recentColors
    signal accepted(color value)

    function openWith(initial) {
        picker.color = initial
        open()
    }
    function accept() {
        dialog.accepted(picker.color)
        dialog.close()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(340, (parent ? parent.width : 340) - 32)
    padding: Theme.spacing4XL
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radius2XL
        color: Theme.sectionBackground
        border.width: 1
        border.color: Theme.withAlpha(Theme.hairline, 0.1)
    }
    Overlay.modal: Rectangle { color: Theme.withAlpha(Theme.scrim, 0.35) }

    ColorPickerModel {
        id: picker
    }

    contentItem: PickerContent {}

    // What the picker holds; a type of its own because the popup's deferred contentItem may hold
    // no id.
    component PickerContent: ColumnLayout {
        spacing: Theme.spacing2XL
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title

        // Each opening starts on the field, with the hex text of the colour it opened with.
        Connections {
            target: dialog
            function onAboutToShow() { hexField.text = picker.hex }
            function onOpened() { field.forceActiveFocus(Qt.TabFocusReason) }
        }
        Connections {
            target: picker
            function onChanged() {
                if (!hexField.activeFocus)
                    hexField.text = picker.hex
            }
        }

        RowLayout {
            Layout.fillWidth: true
            AppText {
                Layout.fillWidth: true
                text: dialog.title
                color: Theme.text
                headline: true
                font.pixelSize: Theme.title3Size
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "chosenColour"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                radius: 16
                color: picker.color
                border.width: 1
                border.color: Theme.withAlpha(Theme.hairline, 0.25)
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Chosen colour %1").arg(picker.hex)
            }
        }

        // Saturation and brightness: the hue, washed to white on the left, darkened to black at
        // the bottom.
        Item {
            id: field
            objectName: "colourField"
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: qsTr("Saturation and brightness")
            Accessible.description: qsTr("Arrow keys move the colour; Shift moves it further")

            Keys.onPressed: event => {
                const step = (event.modifiers & Qt.ShiftModifier) ? 0.1 : 0.01
                if (event.key === Qt.Key_Left)
                    picker.moveField(-step, 0)
                else if (event.key === Qt.Key_Right)
                    picker.moveField(step, 0)
                else if (event.key === Qt.Key_Up)
                    picker.moveField(0, step)
                else if (event.key === Qt.Key_Down)
                    picker.moveField(0, -step)
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    dialog.accept()
                else
                    return
                event.accepted = true
            }

            Rectangle {
                id: fieldFace
                anchors.fill: parent
                radius: Theme.radiusL
                color: picker.hueColor
                clip: true
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 1) }
                        GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 1) }
                    }
                }
            }
            Rectangle {
                objectName: "fieldCursor"
                x: picker.saturation * field.width - width / 2
                y: (1 - picker.brightness) * field.height - height / 2
                width: 18
                height: 18
                radius: 9
                color: picker.color
                border.width: 3
                border.color: picker.brightness > 0.6 && picker.saturation < 0.4 ? "#3a3940" : "#ffffff"
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: 13
                color: "transparent"
                border.width: 2
                border.color: Theme.main
                visible: field.activeFocus
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function pick(mouse) {
                    field.forceActiveFocus(Qt.MouseFocusReason)
                    picker.setField(mouse.x / width, 1 - mouse.y / height)
                }
                onPressed: mouse => pick(mouse)
                onPositionChanged: mouse => pick(mouse)
            }
        }

        // The hue strip.
        Item {
            id: strip
            objectName: "hueStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 22
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: qsTr("Hue")

            Keys.onPressed: event => {
                const step = (event.modifiers & Qt.ShiftModifier) ? 0.05 : 1 / 360
                if (event.key === Qt.Key_Left || event.key === Qt.Key_Down)
                    picker.hue = Math.max(0, picker.hue - step)
                else if (event.key === Qt.Key_Right || event.key === Qt.Key_Up)
                    picker.hue = Math.min(1, picker.hue + step)
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                    dialog.accept()
                else
                    return
                event.accepted = true
            }

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0 / 6; color: "#ff0000" }
                    GradientStop { position: 1 / 6; color: "#ffff00" }
                    GradientStop { position: 2 / 6; color: "#00ff00" }
                    GradientStop { position: 3 / 6; color: "#00ffff" }
                    GradientStop { position: 4 / 6; color: "#0000ff" }
                    GradientStop { position: 5 / 6; color: "#ff00ff" }
                    GradientStop { position: 6 / 6; color: "#ff0000" }
                }
            }
            Rectangle {
                x: picker.hue * (strip.width - width)
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                radius: 11
                color: picker.hueColor
                border.width: 3
                border.color: "#ffffff"
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: height / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.main
                visible: strip.activeFocus
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                function pick(mouse) {
                    strip.forceActiveFocus(Qt.MouseFocusReason)
                    picker.hue = Math.max(0, Math.min(1, mouse.x / width))
                }
                onPressed: mouse => pick(mouse)
                onPositionChanged: mouse => pick(mouse)
            }
            WheelHandler {
                target: null
                onWheel: event => {
                    const notches = (event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x) / 120
                    picker.hue = Math.max(0, Math.min(1, picker.hue + notches / 72))
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingL
            AppText {
                text: qsTr("Hex")
                color: Theme.secondaryText
                font.pixelSize: Theme.subheadlineSize
            }
            TextField {
                id: hexField
                objectName: "hexField"
                Layout.fillWidth: true
                Accessible.name: qsTr("Hex colour")
                color: Theme.text
                font.family: Theme.systemFamily
                font.pixelSize: Theme.bodySize
                maximumLength: 7
                inputMethodHints: Qt.ImhNoPredictiveText
                validator: RegularExpressionValidator { regularExpression: /#?[0-9A-Fa-f]{0,6}/ }
                background: Rectangle {
                    radius: Theme.radiusM
                    color: Theme.withAlpha(Theme.hairline, 0.06)
                    border.width: hexField.activeFocus ? 2 : 1
                    border.color: hexField.activeFocus ? Theme.main : Theme.withAlpha(Theme.hairline, 0.15)
                }
                // The colour follows what is typed as soon as it is one.
                onTextEdited: picker.setHex(text)
                onEditingFinished: text = picker.hex
                onAccepted: dialog.accept()
            }
        }

        Flow {
            Layout.fillWidth: true
            visible: dialog.recentColors.length > 0
            spacing: Theme.spacingM
            Repeater {
                model: dialog.recentColors
                delegate: HapticButtonStyle {
                    id: recent
                    required property color modelData
                    implicitWidth: 30
                    implicitHeight: 30
                    focusRadius: 15
                    Accessible.name: qsTr("Recent colour %1").arg(modelData.toString().toUpperCase())
                    onClicked: picker.color = modelData
                    contentItem: Rectangle {
                        radius: 15
                        color: recent.modelData
                        border.width: 1
                        border.color: Theme.withAlpha(Theme.hairline, 0.25)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingL
            SecondaryButton {
                objectName: "cancelColour"
                text: qsTr("Cancel")
                onClicked: dialog.close()
            }
            PrimaryButton {
                objectName: "acceptColour"
                text: qsTr("Done")
                onClicked: dialog.accept()
            }
        }
    }
}
