#pragma once

#include "media/hdr/PhotoGainMap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace vistrel {

// A decoded photo: upright pixels (the capture orientation already applied), the source's colour
// profile and the encoded bytes it came from (for metadata reading and export).
struct Photo {
    QImage image; // upright; its colorSpace() carries the ICC profile when Qt can parse it
    // The source's RGB ICC profile exactly as stored, also one QColorSpace cannot parse (outputs
    // carry it then); empty when there is none or the pixels were converted (a CMYK JPEG's, to sRGB).
    QByteArray iccProfile;
    QByteArray sourceBytes;    // the encoded file, as read
    int sourceOrientation = 1; // the EXIF orientation flag of the source (1 to 8), already applied
    QByteArray format;         // "jpeg", "heif", "png", ...
    // The gain map (its metadata and pixels, or why the photo reads as SDR): read only when the
    // decode options ask for it.
    std::optional<PhotoGainMap> gainMap;

    int width() const { return image.width(); }
    int height() const { return image.height(); }
    bool isNull() const { return image.isNull(); }
};

} // namespace vistrel
