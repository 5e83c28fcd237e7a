#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QUrl>

#include <optional>

namespace vistrel {

// "Vistrel " followed by the short version string: the Software text of exported files.
QString shotCardSoftwareName();

// Renders the ShotCard picture and writes it as shotcard-1.jpg in a new export folder, carrying
// the source photo's metadata over. Empty when the photo is too small or nothing was written.
QList<QUrl> exportShotCard(const QImage &photo, const ShotCardMetadata &metadata,
                           const ShotCardConfiguration &configuration, const std::optional<QByteArray> &sourceBytes);

} // namespace vistrel
