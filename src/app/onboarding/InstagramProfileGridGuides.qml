import QtQuick
import QtQuick.Shapes

// The lines between the grid's tiles: thirds of the width and of the height, one point wide.
Shape {
    id: guides
    property color color

    ShapePath {
        strokeColor: guides.color
        strokeWidth: 1
        fillColor: "transparent"
        startX: guides.width / 3
        startY: 0
        PathLine { x: guides.width / 3; y: guides.height }
        PathMove { x: guides.width * 2 / 3; y: 0 }
        PathLine { x: guides.width * 2 / 3; y: guides.height }
        PathMove { x: 0; y: guides.height / 3 }
        PathLine { x: guides.width; y: guides.height / 3 }
        PathMove { x: 0; y: guides.height * 2 / 3 }
        PathLine { x: guides.width; y: guides.height * 2 / 3 }
    }
}
