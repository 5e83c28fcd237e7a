#pragma once

#include "core/tools/panorama/PanoramaSlicePlan.h"

#include <QImage>
#include <QList>

namespace vistrel {

// The slides of one panorama export, left to right, with the plan they came from.
struct PanoramaSlices {
    PanoramaSlicePlan plan;
    QList<QImage> images;
};

PanoramaSlices generatePanoramaSlices(const QImage &photo, const ViewportPlacement &placement,
                                      PanoramaPartCount partCount);

} // namespace vistrel
