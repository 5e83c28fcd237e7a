#include "media/shotcard/ShotCardMetadataReader.h"

#include "core/shotcard/MetadataFormatting.h"
#include "core/shotcard/TextTrimming.h"
#include "media/shotcard/Exiv2Headers.h"

#include <QBuffer>
#include <QImageReader>

#include <mutex>

namespace vistrel {

namespace {

// Longest text and number list kept from one tag: enough for any real maker or lens name, and a
// bound on what a lying count can make us copy.
constexpr long maximumTextBytes = 1024;
constexpr long maximumNumbers = 64;

void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(); // not thread-safe on first use inside readMetadata
        Exiv2::enableBMFF(true);        // HEIC, HEIF, AVIF and CR3
    });
}

std::string textOf(const Exiv2::Value &value)
{
    std::string bytes;
    const long size = std::min<long>(value.size(), maximumTextBytes);
    if (size > 0) {
        std::vector<Exiv2::byte> buffer(static_cast<std::size_t>(value.size()));
        value.copy(buffer.data(), Exiv2::littleEndian);
        bytes.assign(reinterpret_cast<const char *>(buffer.data()), static_cast<std::size_t>(size));
    }
    if (const auto nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul); // NUL-terminated and NUL-padded ASCII fields
    return sanitizedUtf8(bytes);
}

double numberAt(const Exiv2::Value &value, long index)
{
    switch (value.typeId()) {
    case Exiv2::unsignedRational: {
        const auto &rational = static_cast<const Exiv2::URationalValue &>(value).value_.at(index);
        return static_cast<double>(rational.first) / static_cast<double>(rational.second);
    }
    case Exiv2::signedRational: {
        const auto &rational = static_cast<const Exiv2::RationalValue &>(value).value_.at(index);
        return static_cast<double>(rational.first) / static_cast<double>(rational.second);
    }
    case Exiv2::tiffDouble:
        return static_cast<const Exiv2::DoubleValue &>(value).value_.at(index);
    case Exiv2::tiffFloat:
        return static_cast<const Exiv2::FloatValue &>(value).value_.at(index);
    default:
        return static_cast<double>(value.toLong(index));
    }
}

bool isNumeric(Exiv2::TypeId type)
{
    switch (type) {
    case Exiv2::unsignedByte: case Exiv2::unsignedShort: case Exiv2::unsignedLong: case Exiv2::unsignedRational:
    case Exiv2::signedByte: case Exiv2::signedShort: case Exiv2::signedLong: case Exiv2::signedRational:
    case Exiv2::tiffFloat: case Exiv2::tiffDouble: case Exiv2::tiffIfd:
        return true;
    default:
        return false;
    }
}

// A tag's value the way a property dictionary holds it: text, one number, or a list of numbers.
MetadataValue propertyValue(const Exiv2::Value &value)
{
    if (isNumeric(value.typeId())) {
        const long count = value.count();
        if (count <= 0)
            return {};
        if (count == 1)
            return numberAt(value, 0);
        MetadataNumberList numbers;
        for (long i = 0; i < std::min(count, maximumNumbers); ++i)
            numbers.push_back(numberAt(value, i));
        return numbers;
    }
    return textOf(value);
}

void copyKey(const Exiv2::ExifData &exif, const char *exifKey, const char *name, MetadataDictionary &dictionary)
{
    const auto it = exif.findKey(Exiv2::ExifKey(exifKey));
    if (it == exif.end())
        return;
    dictionary[name] = propertyValue(it->value());
}

ShotCardMetadata metadataOf(const Exiv2::ExifData &exif)
{
    MetadataDictionary tiff;
    copyKey(exif, "Exif.Image.Make", MetadataKey::make, tiff);
    copyKey(exif, "Exif.Image.Model", MetadataKey::model, tiff);
    copyKey(exif, "Exif.Image.DateTime", MetadataKey::dateTime, tiff);
    MetadataDictionary photo;
    copyKey(exif, "Exif.Photo.LensModel", MetadataKey::lensModel, photo);
    copyKey(exif, "Exif.Photo.ISOSpeedRatings", MetadataKey::isoSpeedRatings, photo);
    copyKey(exif, "Exif.Photo.ExposureTime", MetadataKey::exposureTime, photo);
    copyKey(exif, "Exif.Photo.FNumber", MetadataKey::fNumber, photo);
    copyKey(exif, "Exif.Photo.FocalLength", MetadataKey::focalLength, photo);
    copyKey(exif, "Exif.Photo.DateTimeOriginal", MetadataKey::dateTimeOriginal, photo);
    return makeShotCardMetadata(&tiff, &photo);
}

int orientationOf(const Exiv2::ExifData &exif)
{
    const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (it == exif.end() || it->count() < 1 || !isNumeric(it->typeId()))
        return 1;
    const long value = it->toLong(0);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}

// Header-only size from Qt's readers, for formats exiv2 gives no pixel size for.
std::optional<QSize> qtHeaderSize(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

PhotoHeaderInfo readHeader(const QByteArray &bytes, bool wantSize)
{
    PhotoHeaderInfo info;
    if (bytes.isEmpty())
        return info;
    prepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                               static_cast<long>(bytes.size()));
        if (!image.get())
            return info;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        info.metadata = metadataOf(exif);
        if (!wantSize)
            return info;

        QSize size(image->pixelWidth(), image->pixelHeight());
        const bool heif = image->mimeType() == "image/heif" || image->mimeType() == "image/heic"
            || image->mimeType() == "image/avif";
        if (!size.isValid() || size.isEmpty()) {
            if (const auto fallback = qtHeaderSize(bytes))
                size = *fallback;
        }
        // libheif turns HEIF pictures by their own boxes; the EXIF flag inside is not applied twice.
        if (size.isValid() && !size.isEmpty()) {
            if (!heif && orientationOf(exif) >= 5)
                size.transpose();
            info.uprightSize = size;
        }
    } catch (...) {
        // Damaged or unsupported data: a photo without metadata.
        info = {};
    }
    return info;
}

} // namespace

PhotoHeaderInfo readPhotoHeader(const QByteArray &bytes) { return readHeader(bytes, true); }

ShotCardMetadata extractShotCardMetadata(const QByteArray &bytes) { return readHeader(bytes, false).metadata; }

} // namespace vistrel
