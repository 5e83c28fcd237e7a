import QtQuick
import Vistrel.Theme

// A page's headline: the headline face at 24 points, lines 1 point apart, breaking only where
// the text does.
Text {
    id: headline
    color: Theme.text
    font.family: Theme.headlineFamily
    font.pixelSize: 24
    font.weight: Font.Bold
    lineHeightMode: Text.FixedHeight
    lineHeight: metrics.height + 1
    wrapMode: Text.Wrap
    Accessible.ignored: true

    FontMetrics {
        id: metrics
        font: headline.font
    }
}
