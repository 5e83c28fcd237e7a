#pragma once

#include "core/shotcard/MetadataValue.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <chrono>
#include <optional>
#include <string>

namespace vistrel {

// The display rules that turn raw property values into the texts of ShotCardMetadata. Values that
// cannot be shown (non-finite numbers, values out of range) give the empty text.

std::string metadataText(const MetadataValue &value);
std::optional<double> metadataNumber(const MetadataValue &value);
std::string formatISO(const MetadataValue &value);
std::string formatShutterSpeed(std::optional<double> seconds);
std::string formatAperture(std::optional<double> fNumber);
std::string formatFocalLength(std::optional<double> millimetres);

// "yyyy:MM:dd HH:mm:ss" in the local time zone; anything else gives no date.
std::optional<std::chrono::sys_seconds> parseExifDate(const std::string &text);

// The EXIF DateTimeOriginal, or only when that is empty the TIFF DateTime.
std::optional<std::chrono::sys_seconds> parseCaptureDate(const MetadataDictionary *exif,
                                                         const MetadataDictionary *tiff);

// Fills the record from the TIFF and EXIF dictionaries; a missing dictionary acts as empty.
ShotCardMetadata makeShotCardMetadata(const MetadataDictionary *tiff, const MetadataDictionary *exif);

// Property names of the keys read, as MetadataDictionary keys.
namespace MetadataKey {
inline constexpr const char *make = "Make";
inline constexpr const char *model = "Model";
inline constexpr const char *dateTime = "DateTime";
inline constexpr const char *lensModel = "LensModel";
inline constexpr const char *isoSpeedRatings = "ISOSpeedRatings";
inline constexpr const char *exposureTime = "ExposureTime";
inline constexpr const char *fNumber = "FNumber";
inline constexpr const char *focalLength = "FocalLength";
inline constexpr const char *dateTimeOriginal = "DateTimeOriginal";
} // namespace MetadataKey

} // namespace vistrel
