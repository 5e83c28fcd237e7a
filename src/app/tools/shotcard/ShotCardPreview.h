#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace vistrel {

// One line of the preview strip as the export draws it, in card pixels: the same text (shrunk, and
// cut with "…" where the export cuts it) centred in the same rectangle.
struct ShotCardPreviewLine {
    QString text;
    QRectF rect;
    double pointSize = 0;    // the line's size, less than the block's when it had to shrink
    bool alignRight = false; // beside a logo at the right: the text keeps to the logo
};

// The picture the export makes, laid out at the width of the card on screen: the same geometry,
// and the strip's content as the export places and fits it, scaled down (text within half a
// point of the export's size).
struct ShotCardPreview {
    double height = 260; // until there is a width and a photo
    QRectF photoRect;
    QRectF stripRect;
    QColor background = Qt::white; // sRGB, as chosen
    QColor ink = Qt::black;
    bool brightBackground = true;
    QString logoSource; // "qrc:/Brands/canon.svg"; empty without a logo
    QRectF logoRect;
    QRectF dividerRect; // empty without a divider
    ShotCardPreviewLine cameraName;
    ShotCardPreviewLine settingsLine;
    ShotCardPreviewLine handle;
    double textPointSize = 0; // the line text size t, as a point size at `dpi` (see pointSizeForPixels)
    double handlePointSize = 0;
};

// A text size in pixels as the point size the screen's text items draw: they round point sizes to
// half points, so the preview measures its texts at the rounded size too (a line the size of its
// rectangle must not come out a little wider and be elided). At least half a point.
double pointSizeForPixels(double pixels, double dpi);

// The card for a width (card pixels) and a photo size (its full pixels, at which the strip's texts
// are fitted as the export fits them). The photo's shape is taken no flatter than 10:1. Point
// sizes are for `dpi`, the dots per inch the text items on screen use.
ShotCardPreview layoutShotCardPreview(double width, QSizeF photo, const ShotCardMetadata &metadata,
                                      const ShotCardConfiguration &configuration, double dpi);

} // namespace vistrel
