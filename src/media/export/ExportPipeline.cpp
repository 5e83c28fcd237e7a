/*
 * Sets up one ExportFiles for the plan, sink options and destination, then passes it by reference
 * to the writer that matches the source's type.
 */
#include "media/export/ExportPipeline.h"

#include "media/export/ExportFiles.h"
#include "media/export/ImageExport.h"
#include "media/export/JpegFileExport.h"

namespace vistrel {

ExportResult writeExport(const ExportJob &job, const ExportDestination &destination)
{
    ExportFiles files(job.plan, job.sink, destination);
    return std::visit(
        [&files](const auto &source) {
            using Source = std::decay_t<decltype(source)>;
            // Chosen at compile time; a further source type would land in the else branch.
            if constexpr (std::is_same_v<Source, JpegFileSource>)
                return writeFromJpeg(source, files);
            else
                return writeFromImage(source, files);
        },
        job.source);
}

} // namespace vistrel
