#pragma once

#include "core/geometry/PixelSize.h"
#include "core/shotcard/ShotCardMetadata.h"
#include "media/hdr/GainMap.h"

#include <optional>
#include <string>
#include <string_view>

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
    std::optional<PixelSize> uprightSize; // pixel size with the orientation applied, when the header says
    // A JPEG whose frame header leaves its height to a DNL marker: the upright size with that
    // side 0. Set only when uprightSize is not.
    std::optional<PixelSize> partialUprightSize;
    // Its gain map, or why it has none, when the reader was asked for it.
    std::optional<GainMapReading> gainMap;
};

// Reads camera and exposure metadata from a photo's encoded bytes (JPEG, HEIC/HEIF, PNG, WebP, TIFF,
// DNG and the raw formats exiv2 knows). Never fails: unreadable or damaged input gives the empty
// record. Safe to call from several threads at once.
ShotCardMetadata extractShotCardMetadata(std::string_view bytes);

// The metadata and the upright pixel size, in one pass over the header.
PhotoHeaderInfo readPhotoHeader(std::string_view bytes);

// The same from a file, reading only the parts of it that hold metadata. LOCALPATH is the path's
// bytes as the system takes them (fileNameBytes in media/FileNameBytes.h makes them of a QString).
// None when the path is not a readable regular file. With READGAINMAP, the gain map's headers too.
std::optional<PhotoHeaderInfo> readPhotoHeaderFile(const std::string &localPath, bool readGainMap = false);

} // namespace vistrel
