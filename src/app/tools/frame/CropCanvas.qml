import QtQuick
import Vistrel.Photo
import Vistrel.Theme
import Vistrel.ToolFrame

// The editing window of the cutting tools: the photo drawn from its screen-sized preview where the
// viewport places it, panned by dragging (mouse, finger or touchpad), zoomed by pinching, by the
// wheel about the pointer and by the keys; double-click goes back to the whole photo. Every gesture
// goes through the viewport's rules, so what shows here is what the export cuts. Without a photo
// it is one large button that opens the chooser. Items declared inside lie over the photo.
Rectangle {
    id: canvas
    objectName: "cropCanvas"
    required property CropViewportModel viewport
    required property PhotoLoader loader
    default property alias overlays: overlay.data
    signal pickRequested()

    color: Theme.sectionBackground
    clip: true
    activeFocusOnTab: loader.hasPhoto
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Photo canvas")
    Accessible.description: qsTr("Drag to move the photo, scroll or pinch to zoom, double-click to reset")

    onWidthChanged: viewport.setViewportSize(Qt.size(width, height))
    onHeightChanged: viewport.setViewportSize(Qt.size(width, height))
    Component.onCompleted: viewport.setViewportSize(Qt.size(width, height))

    PhotoCanvasImage {
        objectName: "canvasPhoto"
        visible: canvas.loader.hasPhoto
        image: canvas.loader.preview // qmllint disable type
        x: canvas.viewport.photoRect.x
        y: canvas.viewport.photoRect.y
        width: canvas.viewport.photoRect.width
        height: canvas.viewport.photoRect.height
    }

    PhotoPickerView {
        id: picker
        anchors.fill: parent
        visible: !canvas.loader.hasPhoto
        onClicked: canvas.pickRequested()
    }

    Item {
        id: overlay
        anchors.fill: parent
    }

    DragHandler {
        id: drag
        objectName: "canvasDrag"
        target: null
        enabled: canvas.loader.hasPhoto
        dragThreshold: 10
        cursorShape: active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onTranslationChanged: if (active) canvas.viewport.dragChanged(Qt.point(translation.x, translation.y))
        onActiveChanged: {
            if (active)
                canvas.forceActiveFocus()
            else
                canvas.viewport.dragEnded()
        }
    }
    PinchHandler {
        target: null
        enabled: canvas.loader.hasPhoto
        onActiveScaleChanged: if (active) canvas.viewport.pinchChanged(activeScale)
        onActiveChanged: if (!active) canvas.viewport.pinchEnded()
    }
    WheelHandler {
        enabled: canvas.loader.hasPhoto
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            const delta = event.angleDelta.y !== 0 ? event.angleDelta.y : event.pixelDelta.y * 4
            if (delta !== 0)
                canvas.viewport.zoomAbout(Math.pow(1.2, delta / 120), Qt.point(event.x, event.y))
        }
    }
    TapHandler {
        enabled: canvas.loader.hasPhoto
        onTapped: canvas.forceActiveFocus()
        onDoubleTapped: canvas.viewport.resetZoom()
    }

    Keys.onPressed: event => {
        const step = (event.modifiers & Qt.ShiftModifier) ? 60 : 12
        const centre = Qt.point(canvas.width / 2, canvas.height / 2)
        switch (event.key) {
        // The arrows move the photo, as a drag in that direction would.
        case Qt.Key_Left: canvas.viewport.panBy(-step, 0); break
        case Qt.Key_Right: canvas.viewport.panBy(step, 0); break
        case Qt.Key_Up: canvas.viewport.panBy(0, -step); break
        case Qt.Key_Down: canvas.viewport.panBy(0, step); break
        case Qt.Key_Plus:
        case Qt.Key_Equal: canvas.viewport.zoomAbout(1.25, centre); break
        case Qt.Key_Minus: canvas.viewport.zoomAbout(0.8, centre); break
        case Qt.Key_0: canvas.viewport.resetZoom(); break
        default: return
        }
        event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: Theme.previewBorder
    }
    // The keyboard focus of the canvas, or of the chooser button that fills it (whose own ring
    // the canvas would clip).
    Rectangle {
        anchors.fill: parent
        anchors.margins: -1
        visible: canvas.activeFocus || picker.visualFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.main
    }
}
