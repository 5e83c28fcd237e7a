import QtQuick
import QtQuick.Controls
import Vistrel.Theme

// The mark an HDR photo (one with a gain map) wears over the preview's corner. It says whether the
// files keep the HDR, and a click (or Space) turns that off or on again, for every tool.
CheckBox {
    id: mark
    // Whether the files keep the photo's HDR.
    property bool keeps: true
    readonly property string explanation: keeps ? qsTr("The files keep the photo's HDR. Click to save them without it.")
                                                : qsTr("The files are saved without the photo's HDR. Click to keep it.")

    // The box shows `keeps`; a click asks for the other, and `keeps` follows.
    signal keepRequested(bool keep)
    checkable: true
    checked: keeps
    onClicked: {
        const wanted = checked
        checked = Qt.binding(() => mark.keeps)
        keepRequested(wanted)
    }
    indicator: null
    spacing: 0
    focusPolicy: Qt.StrongFocus
    padding: Theme.spacingXS
    leftPadding: Theme.spacingS
    rightPadding: Theme.spacingS
    hoverEnabled: true

    Accessible.name: qsTr("HDR")
    Accessible.description: mark.explanation

    ToolTip.visible: hovered
    ToolTip.delay: 500
    ToolTip.text: mark.explanation

    contentItem: AppText {
        text: mark.keeps ? qsTr("HDR") : qsTr("HDR off")
        color: "#ffffff"
        opacity: mark.keeps ? 1 : 0.8
        font.pixelSize: Theme.captionSize
        font.weight: Font.Bold
        font.strikeout: !mark.keeps
    }
    // Dark under white text over any photo, light or dark.
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(0, 0, 0, mark.keeps ? 0.62 : 0.45)
        border.width: mark.visualFocus ? 2 : 0
        border.color: "#ffffff"
    }
}
