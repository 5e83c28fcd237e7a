#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <QColorSpace>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace vistrel::ShotCardRenderer {

// The photo at full resolution, framed by the padding, with the strip of camera, exposure and
// handle beneath it, placed and fitted by layoutShotCardStrip (the camera name semibold at 90 %
// ink, the exposure line medium at full ink, the handle regular at 55 %). Nothing when the photo
// is not wider and taller than one pixel. The strip's colours are placed in the photo's colour
// space: its image's, or else `iccProfile`, the photo's profile as stored (Photo::iccProfile).
std::optional<QImage> renderShotCardImage(const QImage &photo, const ShotCardMetadata &metadata,
                                          const ShotCardConfiguration &configuration,
                                          const QByteArray &iccProfile = {});

// The canvas rows of renderShotCardImage from the strip's top (its first whole row) down, as
// they are drawn there, for a photo of that size with that ICC profile (empty for none). Rows
// above the strip that it covers in part are left unpainted. Nothing when the photo is not wider
// and taller than one pixel.
std::optional<QImage> renderShotCardStrip(QSize photo, const QByteArray &iccProfile, const ShotCardMetadata &metadata,
                                          const ShotCardConfiguration &configuration);

} // namespace vistrel::ShotCardRenderer
