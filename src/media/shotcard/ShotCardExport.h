#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QUrl>

#include <optional>

namespace vistrel {

// "Vistrel " followed by the short version string: the Software text of exported files.
QString shotCardSoftwareName();

// Renders the ShotCard picture and writes it as shotcard-1.jpg in a new export folder, carrying
// the source photo's metadata over, and its profile as stored (`iccProfile`, Photo::iccProfile)
// when the image has no valid colour space. Empty when the photo is too small or nothing was written.
QList<QUrl> exportShotCard(const QImage &photo, const ShotCardMetadata &metadata,
                           const ShotCardConfiguration &configuration, const std::optional<QByteArray> &sourceBytes,
                           const QByteArray &iccProfile = {});

// The same picture straight from a JPEG photo's bytes, of that upright size: its rows decoded in
// bands as the encoders on every core need them, the strip drawn once on its own. Nothing
// (nothing written, nothing reported) when the photo needs the general path: padding, which
// scales the photo, or a JPEG the fast path leaves alone (writeJPEGOnCanvas). Otherwise the
// files written, as exportShotCard gives them. A photo no path can read is told in `unreadable`,
// as writeJPEGOnCanvas tells it.
std::optional<QList<QUrl>> exportShotCardFromJpeg(const QByteArray &jpeg, QSize photo, const ShotCardMetadata &metadata,
                                                  const ShotCardConfiguration &configuration,
                                                  QString *unreadable = nullptr);

} // namespace vistrel
