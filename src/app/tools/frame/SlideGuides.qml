pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Vistrel.Theme

// Dotted cell outlines over the canvas, `columns` × `rows`, each with its number in a badge at
// the top-left: 1, 2, 3 ... left to right and top down, or counting down to 1 at the bottom right
// when `descending` (the order in which a grid's tiles are posted).
Item {
    id: guides
    property int columns: 3
    property int rows: 1
    property int badgeFontSize: 9
    property bool descending: false

    function numberOf(index) {
        return descending ? columns * rows - index : index + 1
    }

    Repeater {
        model: guides.columns * guides.rows
        delegate: Item {
            id: cell
            required property int index
            x: (index % guides.columns) * guides.width / guides.columns
            y: Math.floor(index / guides.columns) * guides.height / guides.rows
            width: guides.width / guides.columns
            height: guides.height / guides.rows

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: Theme.previewGuide
                    strokeWidth: 1
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [1, 4]
                    capStyle: ShapePath.RoundCap
                    startX: 0.5; startY: 0.5
                    PathLine { x: cell.width - 0.5; y: 0.5 }
                    PathLine { x: cell.width - 0.5; y: cell.height - 0.5 }
                    PathLine { x: 0.5; y: cell.height - 0.5 }
                    PathLine { x: 0.5; y: 0.5 }
                }
            }
            Rectangle {
                x: 4
                y: 4
                width: number.implicitWidth + 8
                height: number.implicitHeight + 4
                radius: Theme.radiusS
                color: Theme.withAlpha(Theme.scrim, 0.6)
                AppText {
                    id: number
                    anchors.centerIn: parent
                    text: guides.numberOf(cell.index)
                    color: Theme.onMedia
                    font.pixelSize: guides.badgeFontSize
                    font.weight: Font.Bold
                }
            }
        }
    }
}
