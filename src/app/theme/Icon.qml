import QtQuick
import Vistrel.Theme

// A symbol drawn from the vendored icon set, square, in one colour.
Image {
    id: icon
    property string name
    property color color: Theme.text
    property real size: 18

    width: size
    height: size
    fillMode: Image.PreserveAspectFit
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    source: name.length > 0 ? Icons.source(name, color) : ""
    smooth: true
    cache: true
}
