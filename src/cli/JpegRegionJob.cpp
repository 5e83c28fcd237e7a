/*
 * Writes regions of a JPEG from its bytes and turns the writer's answer into a job result, telling
 * an unreadable photo (a reason is set) from one it declines (no reason).
 */
#include "cli/JpegRegionJob.h"

#include "media/export/ExportWriter.h"
#include "media/export/JpegRegionWriter.h"
#include "media/tools/PhotoRegion.h"

namespace vistrel::cli {

std::optional<PhotoJobResult> writeJpegRegionFiles(const QByteArray &bytes, const std::vector<Rect> &regions, Tool tool)
{
    QList<QRect> rects;
    for (const Rect &region : regions)
        rects.append(toQRect(region));
    QString unreadable;
    const auto urls = writeJPEGRegions(bytes, rects, exportFeatureName(tool, ExportAction::save), {}, &unreadable);
    if (!urls && !unreadable.isEmpty())
        return PhotoJobResult::unreadablePhoto(unreadable);
    if (!urls)
        return std::nullopt;
    // If 7 of 9 files were written, those 7 are removed and 2 of 9 are reported as missing.
    if (urls->size() != rects.size()) {
        removeExportedFiles(*urls);
        return PhotoJobResult::failed(filesNotWritten(rects.size() - urls->size(), rects.size()));
    }
    PhotoJobResult result;
    for (qsizetype i = 0; i < urls->size(); ++i)
        result.files.append({(*urls)[i].toLocalFile(), rects[i].size()});
    return result;
}

} // namespace vistrel::cli
