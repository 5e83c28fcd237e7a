#pragma once

#include "core/geometry/Geometry.h"
#include "media/export/ExportPlan.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <vector>

namespace vistrel {

inline Size photoSize(const QImage &photo) { return {double(photo.width()), double(photo.height())}; }

// A whole-pixel rectangle as Qt spells it (the tools' rectangles are already floored).
inline QRect toQRect(const Rect &rect) { return QRect(int(rect.x), int(rect.y), int(rect.width), int(rect.height)); }

// Each rectangle cut from the photo at scale 1, in order.
QList<QImage> renderRegions(const QImage &photo, const std::vector<Rect> &regions);

// The rectangles, in order, as the files of an export (each a region alone).
ExportPlan regionPlan(const std::vector<Rect> &regions);

} // namespace vistrel
