/*
 * Builds the texts and the capture date of a shot card from the TIFF and EXIF dictionaries.
 * makeShotCardMetadata() fetches each tag through lookUp(), which answers a missing dictionary or
 * key with an empty value, so the formatters need no separate case for absent data. Exposure time,
 * aperture and focal length pass through metadataNumber() first, which drops anything but a single
 * number. A field that cannot be formatted stays empty without affecting the others.
 */
#include "core/shotcard/MetadataFormatting.h"

#include "core/shotcard/ExifDateParser.h"
#include "core/shotcard/TextTrimming.h"

#include <charconv>
#include <cmath>

namespace vistrel {

namespace {

// 2^63: the first double that no longer fits a signed 64-bit integer.
constexpr double integerLimit = 9223372036854775808.0;

// The range is half open because -2^63 fits a signed 64-bit integer while 2^63 does not.
bool fitsInteger(double value) { return std::isfinite(value) && value < integerLimit && value >= -integerLimit; }

// Callers must check the range first, since casting a double that does not fit is undefined.
std::string integerText(double value) { return std::to_string(static_cast<long long>(value)); }

// A number as a plain description: whole values without a fraction, others in shortest form.
std::string describeNumber(double value)
{
    if (!std::isfinite(value))
        return {};
    // 50.0 becomes "50" and 2.8 stays "2.8"; whole values too large for the cast go on to
    // to_chars.
    if (std::trunc(value) == value && fitsInteger(value))
        return integerText(value);
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One decimal, always with a point: printf would follow the numeric locale the application took
// from the environment ("2,8" under a German one), and the card's numbers never do.
std::string oneDecimal(double value)
{
    char buffer[400]; // the largest double with one decimal needs 311 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

const MetadataValue &lookUp(const MetadataDictionary *dictionary, const char *key)
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const MetadataValue nothing;
    if (!dictionary)
        return nothing;
    const auto it = dictionary->find(key);
    return it == dictionary->end() ? nothing : it->second;
}

} // namespace

std::string metadataText(const MetadataValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return trimWhitespaceAndNewlines(*text);
    if (const auto *number = std::get_if<double>(&value))
        return trimWhitespaceAndNewlines(describeNumber(*number));
    // A list of 100 and 200 reads "100, 200".
    if (const auto *numbers = std::get_if<MetadataNumberList>(&value)) {
        std::string description;
        for (const double item : *numbers) {
            if (!description.empty())
                description += ", ";
            description += describeNumber(item);
        }
        return trimWhitespaceAndNewlines(description);
    }
    return {};
}

std::optional<double> metadataNumber(const MetadataValue &value)
{
    if (const auto *number = std::get_if<double>(&value))
        return *number;
    return std::nullopt;
}

std::string formatISO(const MetadataValue &value)
{
    // ISO may be stored as a list or as a single number; a list counts by its first entry, and an
    // empty list gives the empty text.
    std::optional<double> first;
    if (const auto *numbers = std::get_if<MetadataNumberList>(&value); numbers && !numbers->empty())
        first = numbers->front();
    else if (const auto *number = std::get_if<double>(&value))
        first = *number;
    if (!first || !fitsInteger(*first))
        return {};
    // Drops the fraction rather than rounding, so 400.7 shows as "400".
    return integerText(std::trunc(*first));
}

std::string formatShutterSpeed(std::optional<double> seconds)
{
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return {};
    const double t = *seconds;
    // From one second up the time is shown directly: 2 gives "2s" and 1.5 gives "1.5s".
    if (t >= 1) {
        if (std::trunc(t) == t)
            return fitsInteger(t) ? integerText(t) + "s" : std::string();
        return oneDecimal(t) + "s";
    }
    // Shorter times become a fraction with a whole denominator: 0.004 gives "1/250s", and 0.3
    // gives 3.33, rounded to "1/3s". For an extremely small time the division overflows to
    // infinity, which the next check catches.
    const double denominator = std::round(1.0 / t); // halves away from zero
    if (!std::isfinite(denominator) || !(denominator > 0) || !(denominator < integerLimit))
        return {};
    return "1/" + integerText(denominator) + "s";
}

std::string formatAperture(std::optional<double> fNumber)
{
    if (!fNumber || !std::isfinite(*fNumber) || !(*fNumber > 0))
        return {};
    // The decimal is kept for whole values too, so 8 gives "f/8.0".
    return "f/" + oneDecimal(*fNumber);
}

std::string formatFocalLength(std::optional<double> millimetres)
{
    if (!millimetres || !std::isfinite(*millimetres) || !(*millimetres > 0))
        return {};
    const double value = *millimetres;
    // Whole lengths drop the decimal, unlike apertures: 50 gives "50mm" and 5.96 gives "6.0mm".
    if (std::trunc(value) == value)
        return fitsInteger(value) ? integerText(value) + "mm" : std::string();
    return oneDecimal(value) + "mm";
}

std::optional<std::chrono::sys_seconds> parseExifDate(const std::string &text)
{
    return ExifDateParser::shared().parse(text);
}

std::optional<std::chrono::sys_seconds> parseCaptureDate(const MetadataDictionary *exif, const MetadataDictionary *tiff)
{
    std::string text = metadataText(lookUp(exif, MetadataKey::dateTimeOriginal));
    // The TIFF date is a fallback for an empty text only. A DateTimeOriginal that is present but
    // malformed gives no date, even if the TIFF one would parse.
    if (text.empty())
        text = metadataText(lookUp(tiff, MetadataKey::dateTime));
    if (text.empty())
        return std::nullopt;
    return parseExifDate(text);
}

ShotCardMetadata makeShotCardMetadata(const MetadataDictionary *tiff, const MetadataDictionary *exif)
{
    ShotCardMetadata metadata;
    metadata.camera = metadataText(lookUp(tiff, MetadataKey::make));
    metadata.model = metadataText(lookUp(tiff, MetadataKey::model));
    metadata.lens = metadataText(lookUp(exif, MetadataKey::lensModel));
    metadata.iso = formatISO(lookUp(exif, MetadataKey::isoSpeedRatings));
    metadata.shutterSpeed = formatShutterSpeed(metadataNumber(lookUp(exif, MetadataKey::exposureTime)));
    metadata.aperture = formatAperture(metadataNumber(lookUp(exif, MetadataKey::fNumber)));
    metadata.focalLength = formatFocalLength(metadataNumber(lookUp(exif, MetadataKey::focalLength)));
    metadata.captureDate = parseCaptureDate(exif, tiff);
    return metadata;
}

} // namespace vistrel
