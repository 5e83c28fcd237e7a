#include "cli/JpegRegionJob.h"

#include "media/ExportWriter.h"
#include "media/JpegRegionWriter.h"
#include "media/tools/PhotoRegion.h"

namespace vistrel::cli {

std::optional<PhotoJobResult> writeJpegRegionFiles(const QByteArray &bytes, const std::vector<Rect> &regions,
                                                   const QString &featureName)
{
    QList<QRect> rects;
    for (const Rect &region : regions)
        rects.append(toQRect(region));
    const auto urls = writeJPEGRegions(bytes, rects, featureName);
    if (!urls)
        return std::nullopt;
    if (urls->size() != rects.size()) {
        removeExportedFiles(*urls);
        return PhotoJobResult::failed(
            QStringLiteral("%1 of %2 files could not be written").arg(rects.size() - urls->size()).arg(rects.size()));
    }
    PhotoJobResult result;
    for (qsizetype i = 0; i < urls->size(); ++i)
        result.files.append({(*urls)[i].toLocalFile(), rects[i].size()});
    return result;
}

} // namespace vistrel::cli
