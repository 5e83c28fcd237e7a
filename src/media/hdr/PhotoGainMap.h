#pragma once

#include "media/hdr/GainMap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace vistrel {

// A decoded photo's gain map, read when DecodeOptions::gainMap asks for it: the map and its
// pixels, or none, with the reason when the file announces one it cannot give (the photo then reads
// as SDR, and an export can say why).
struct PhotoGainMap {
    std::optional<GainMap> map;
    QImage pixels; // upright, of the map's size: Format_Grayscale8 (one channel) or Format_RGB888 (three)
    QString sdrReason;
};

// Finds the gain map of a photo's bytes and decodes its pixels; a map whose pixels cannot be
// decoded is none, with the reason.
PhotoGainMap readPhotoGainMap(const QByteArray &file, qint64 pixelLimit);

} // namespace vistrel
