#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace vistrel {

// One file of an export: a region of the source's upright pixels drawn at `origin` on a canvas of
// `size` pixels in one colour, with optionally rows drawn on their own at the canvas's bottom (the
// ShotCard's strip). A tile or a slide is a region alone, on a canvas of its own size.
struct ExportPicture {
    QRect region;
    QSize size;
    QPoint origin;
    // The canvas colour in the source's colour space, given its ICC profile (empty for none;
    // possibly one QColorSpace cannot parse). None: no row shows the canvas.
    std::function<QColor(const QByteArray &iccProfile)> fill;
    // The bottom rows, full width, drawn in the source's colour space (Format_RGB32), given its
    // profile as for fill; none: only the colour there. They must lie below the region.
    std::function<QImage(const QByteArray &iccProfile)> footer;

    // The region alone, as a file of its own size.
    static ExportPicture of(const QRect &region);
    // Whether it is a region alone: no canvas around it, no footer.
    bool isRegion() const;
};

// The files of one export, in their order: the first becomes prefix-1.jpg.
struct ExportPlan {
    QList<ExportPicture> pictures;

    static ExportPlan regions(const QList<QRect> &regions);
    // The whole of a source of that size as one file.
    static ExportPlan whole(QSize size);
};

} // namespace vistrel
