#pragma once

#include "core/shotcard/ShotCardMetadata.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace vistrel {

// The exposure as numbers, for scripts: what the EXIF tags hold, none where the photo does not say.
struct ExposureNumbers {
    std::optional<double> iso;
    std::optional<double> exposureTime; // seconds
    std::optional<double> fNumber;
    std::optional<double> focalLength; // millimetres
};

// What the header of an encoded photo tells without decoding pixels.
struct PhotoHeaderInfo {
    ShotCardMetadata metadata;
    ExposureNumbers exposure;
    std::optional<QSize> uprightSize; // pixel size with the orientation applied, when the header says
    // A JPEG whose frame header leaves its height to a DNL marker: the upright size with that
    // side 0. Set only when uprightSize is not.
    std::optional<QSize> partialUprightSize;
};

// Reads camera and exposure metadata from a photo's encoded bytes (JPEG, HEIC/HEIF, PNG, WebP, TIFF,
// DNG and the raw formats exiv2 knows). Never fails: unreadable or damaged input gives the empty
// record. Safe to call from several threads at once.
ShotCardMetadata extractShotCardMetadata(const QByteArray &bytes);

// The metadata and the upright pixel size, in one pass over the header.
PhotoHeaderInfo readPhotoHeader(const QByteArray &bytes);

// The same from a file, reading only the parts of it that hold metadata. None when the path is
// not a readable regular file.
std::optional<PhotoHeaderInfo> readPhotoHeaderFile(const QString &path);

} // namespace vistrel
