#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <QColorSpace>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace vistrel::ShotCardRenderer {

// Line styles of the strip's text blocks: the camera name (semibold, 90 % ink) and the exposure
// line (medium, full ink).
enum class BlockLineStyle { cameraName, exif };

struct BlockLine {
    QString text;
    BlockLineStyle style = BlockLineStyle::exif;
};

// The photo at full resolution, framed by the padding, with the strip of camera, exposure and
// handle beneath it. Nothing when the photo is not wider and taller than one pixel. The strip's
// colours are placed in the photo's colour space: its image's, or else `iccProfile`, the photo's
// profile as stored (Photo::iccProfile).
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
