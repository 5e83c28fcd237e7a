/*
 * Reads four exposure values from a photo's EXIF data through Exiv2 and gives them as plain
 * numbers. Each tag is looked up and checked on its own, so one missing or unusable tag leaves
 * only its own field empty.
 */
#include "cli/ExposureNumbers.h"

#include "media/FileNameBytes.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <mutex>

namespace vistrel::cli {

namespace {

std::optional<double> numberOf(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() < 1)
        return std::nullopt;
    const Exiv2::Value &value = it->value();
    double number = 0;
    if (value.typeId() == Exiv2::unsignedRational || value.typeId() == Exiv2::signedRational) {
        // The division is done in double: 1/125 gives 0.008 to double precision, where toFloat
        // would round it to a float first. A zero denominator has no value.
        const Exiv2::Rational r = value.toRational(0);
        if (r.second == 0)
            return std::nullopt;
        number = double(r.first) / double(r.second);
    } else {
        number = double(value.toFloat(0));
    }
    // A zero or negative value counts as absent.
    if (!std::isfinite(number) || number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

ExposureNumbers readExposureNumbers(const QString &path)
{
    static std::once_flag once;
    // Library-wide setup runs once per process; a second thread arriving meanwhile waits for it to
    // finish.
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        Exiv2::enableBMFF(true);
    });
    ExposureNumbers numbers;
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(fileNameBytes(path).toStdString());
        if (!image.get())
            return numbers;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        numbers.iso = numberOf(exif, "Exif.Photo.ISOSpeedRatings");
        numbers.exposureTime = numberOf(exif, "Exif.Photo.ExposureTime");
        numbers.fNumber = numberOf(exif, "Exif.Photo.FNumber");
        numbers.focalLength = numberOf(exif, "Exif.Photo.FocalLength");
    } catch (...) {
        // Damaged or unsupported data: no numbers.
    }
    return numbers;
}

} // namespace vistrel::cli
