#pragma once

#include "core/tools/grid/GridTilePlan.h"

#include <QImage>
#include <QList>

namespace vistrel {

// The tiles of one grid export, rendered from the full-resolution photo in grid order, with the
// plan they came from (its failure or mismatch, for the caller to report).
struct GridTiles {
    GridTilePlan plan;
    QList<QImage> images;
};

GridTiles generateGridTiles(const QImage &photo, const ViewportPlacement &placement, GridLayoutOption layout);

} // namespace vistrel
