#pragma once

#include <QString>

#include <optional>

namespace vistrel::cli {

// The exposure as numbers, for scripts: what the EXIF tags hold, none where the photo does not say.
struct ExposureNumbers {
    std::optional<double> iso;
    std::optional<double> exposureTime; // seconds
    std::optional<double> fNumber;
    std::optional<double> focalLength; // millimetres
};

// Reads them from the photo file's EXIF (JPEG, TIFF, PNG, WebP, HEIF and the raw formats exiv2 knows).
ExposureNumbers readExposureNumbers(const QString &path);

} // namespace vistrel::cli
