#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QUrl>

#include <optional>

namespace vistrel {

// The fast path from a JPEG photo to exported tiles: decodes only the rows and columns the regions
// cover, once, into one buffer, and encodes every region (as writeJPEGFiles would: quality 100,
// 4:4:4, the photo's ICC profile, atomic writes, prefix-n.jpg in list order, the same reports)
// while the decode is still running, so both cores work from the start. Regions are in the
// photo's upright pixels and must lie inside it.
//
// Nothing (std::nullopt, nothing written, nothing reported) when the photo is not written here:
// either it needs the general path (decodePhoto, renderImageRegion, writeJPEGFiles): not a JPEG
// the fast path handles (CMYK), a region outside the photo; or it cannot be read, and then
// *unreadable (when given) says why as decodePhoto would: over the pixel limit, truncated, a
// height in a DNL marker, damaged. The general path would only decode it again to say the same.
// Photos turned by their EXIF orientation are handled, each tile turned upright once its stored
// rows exist. Otherwise the list writeJPEGFiles would give; an empty folder makes a new export
// folder.
std::optional<QList<QUrl>> writeJPEGRegions(const QByteArray &jpeg, const QList<QRect> &regions,
                                            const QString &featureName, const QString &folder = {},
                                            QString *unreadable = nullptr);

} // namespace vistrel
