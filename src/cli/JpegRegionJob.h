#pragma once

#include "cli/ToolCommand.h"
#include "core/geometry/Geometry.h"
#include "core/tools/Tool.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace vistrel::cli {

// Writes the regions of a JPEG photo straight from its bytes (the media layer's fast path, which
// decodes only the rows and columns the regions need); nothing when the photo needs the general
// path, an unreadable result when it cannot be read. The files are all written or none.
std::optional<PhotoJobResult> writeJpegRegionFiles(const QByteArray &bytes, const std::vector<Rect> &regions,
                                                   Tool tool);

} // namespace vistrel::cli
