#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vistrel {

// A decoded photo: upright pixels (the capture orientation already applied), the source's colour
// profile and the encoded bytes it came from (for metadata reading and export).
struct Photo {
    QImage image;              // upright; its colorSpace() carries the ICC profile when Qt can parse it
    QByteArray iccProfile;     // the source's ICC profile exactly as stored, empty when none
    QByteArray sourceBytes;    // the encoded file, as read
    int sourceOrientation = 1; // the EXIF orientation flag of the source (1 to 8), already applied
    QByteArray format;         // "jpeg", "heif", "png", ...

    int width() const { return image.width(); }
    int height() const { return image.height(); }
    bool isNull() const { return image.isNull(); }
};

} // namespace vistrel
