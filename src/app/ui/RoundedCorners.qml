import QtQuick
import QtQuick.Shapes

// Paints the four corners outside a rounded rectangle of `radius` in `color`, or in `gradient`
// where the background is one. Laid over a picture on a background of that colour, it rounds the
// picture's corners without a shader, which the software renderer could not draw.
Shape {
    id: corners
    property real radius: 12
    property color color: "transparent"
    // The background's gradient, in this item's coordinates; none: `color`.
    property ShapeGradient gradient: null
    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

    anchors.fill: parent
    layer.enabled: true
    layer.samples: 4

    ShapePath {
        fillColor: corners.color
        fillGradient: corners.gradient
        strokeColor: "transparent"
        strokeWidth: 0
        fillRule: ShapePath.OddEvenFill
        startX: 0
        startY: 0
        PathLine { x: corners.width; y: 0 }
        PathLine { x: corners.width; y: corners.height }
        PathLine { x: 0; y: corners.height }
        PathLine { x: 0; y: 0 }
        PathMove { x: corners.r; y: 0 }
        PathLine { x: corners.width - corners.r; y: 0 }
        PathArc { x: corners.width; y: corners.r; radiusX: corners.r; radiusY: corners.r }
        PathLine { x: corners.width; y: corners.height - corners.r }
        PathArc { x: corners.width - corners.r; y: corners.height; radiusX: corners.r; radiusY: corners.r }
        PathLine { x: corners.r; y: corners.height }
        PathArc { x: 0; y: corners.height - corners.r; radiusX: corners.r; radiusY: corners.r }
        PathLine { x: 0; y: corners.r }
        PathArc { x: corners.r; y: 0; radiusX: corners.r; radiusY: corners.r }
    }
}
