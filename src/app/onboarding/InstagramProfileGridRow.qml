pragma ComponentBehavior: Bound
import QtQuick

// One band of three tiles cut from one picture: the picture is stretched to the band and each
// tile shows its own third.
Row {
    id: band
    property url image

    Repeater {
        model: 3
        // One tile: the picture three tiles wide, moved left by the tile's column.
        Item {
            id: tile
            required property int index
            objectName: "gridTile" + index
            width: band.width / 3
            height: band.height
            clip: true
            Image {
                x: -tile.width * tile.index
                width: tile.width * 3
                height: tile.height
                source: band.image
                fillMode: Image.Stretch
                sourceSize.width: 720
            }
        }
    }
}
