/*
 * Looks for a gain map in the file's bytes and decodes its pixels only when one is found. Map and
 * pixels are set together at the end, so both early returns carry neither, just the reason.
 */
#include "media/hdr/PhotoGainMap.h"

#include "media/ByteView.h"
#include "media/hdr/GainMapPixels.h"
#include "media/hdr/GainMapReader.h"

namespace vistrel {

PhotoGainMap readPhotoGainMap(const QByteArray &file, qint64 pixelLimit)
{
    GainMapReading reading = readGainMap(byteView(file));
    PhotoGainMap gainMap;
    if (!reading.gainMap) {
        gainMap.sdrReason = QString::fromStdString(reading.sdrReason);
        return gainMap;
    }
    GainMapPixels pixels = decodeGainMapPixels(file, *reading.gainMap, pixelLimit);
    if (pixels.image.isNull()) {
        gainMap.sdrReason = QStringLiteral("the gain map cannot be decoded: %1").arg(pixels.error);
        return gainMap;
    }
    gainMap.map = reading.gainMap;
    gainMap.pixels = std::move(pixels.image);
    return gainMap;
}

} // namespace vistrel
