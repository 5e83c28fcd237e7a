#pragma once

#include "media/export/ExportJob.h"
#include "media/export/ExportResult.h"

namespace vistrel {

// Writes an export's pictures as JPEG files (prefix-n.jpg in plan order) into the destination:
// each cut from the source (JpegFileSource: only the rows it needs decoded; ImageSource: the
// rows read in place), encoded once by the sink with its options (quality, chroma, tags) and the
// source's ICC profile byte for byte (also one QColorSpace cannot parse), written atomically as
// it is encoded. Files are encoded in parallel; one that cannot be written leaves the others
// going. Nothing is reported here: the result says what happened, and carries the reports.
ExportResult writeExport(const ExportJob &job, const ExportDestination &destination);

} // namespace vistrel
