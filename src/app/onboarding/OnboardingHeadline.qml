import QtQuick
import Vistrel.Theme

// A page's headline: the headline face at 24 points, lines 1 point apart, breaking only where
// the text does.
AppText {
    id: headline
    color: Theme.text
    headline: true
    font.pixelSize: Theme.introHeadlineSize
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
