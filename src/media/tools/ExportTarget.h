#pragma once

#include "media/export/ExportPipeline.h"
#include "media/library/PhotoLibrary.h"

#include <functional>

namespace vistrel {

// Where a tool's export goes: the JPEG writer and the photo library. The tools call through this
// so that tests can stand in for the disk and the library. The writer is the media layer's; the
// library is handed in by whoever builds the target (photoLibrarySaver, with the app's analytics).
struct ExportTarget {
    std::function<ExportResult(const ExportJob &, const ExportDestination &)> write = writeExport;
    PhotoLibrarySaver saveToLibrary;
};

} // namespace vistrel
