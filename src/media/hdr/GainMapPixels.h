#pragma once

#include "media/hdr/GainMap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vistrel {

// A gain map's pixels: upright (the photo's orientation applied), of the size GainMap::size gives,
// Format_Grayscale8 for a map of one channel and Format_RGB888 for one of three. Null with the
// reason when they cannot be decoded (damaged or cut data, over the pixel limit).
struct GainMapPixels {
    QImage image;
    QString error;
};

// Decodes the map of FILE (the photo's bytes, in which readGainMap found it): a JPEG's map with
// libjpeg-turbo, a HEIF's with libheif (its own rotation boxes ignored: the photo's apply).
GainMapPixels decodeGainMapPixels(const QByteArray &file, const GainMap &map, qint64 pixelLimit);

} // namespace vistrel
