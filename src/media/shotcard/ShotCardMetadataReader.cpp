#include "media/shotcard/ShotCardMetadataReader.h"

#include "core/shotcard/MetadataFormatting.h"
#include "core/shotcard/TextTrimming.h"
#include "media/shotcard/Exiv2Headers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <libheif/heif.h>

#include <functional>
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
std::optional<QSize> qtHeaderSize(QIODevice &device)
{
    QImageReader reader(&device);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

// libheif applies the rotation boxes itself, so its primary image size is already upright.
std::optional<QSize> heifUprightSize(const std::function<heif_error(heif_context *)> &read)
{
    heif_context *context = heif_context_alloc();
    if (!context)
        return std::nullopt;
    std::optional<QSize> size;
    heif_image_handle *handle = nullptr;
    if (read(context).code == heif_error_Ok
        && heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
        const QSize upright(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
        if (upright.isValid() && !upright.isEmpty())
            size = upright;
        heif_image_handle_release(handle);
    }
    heif_context_free(context);
    return size;
}

// Where the header comes from: memory or a file.
struct HeaderSource {
    std::function<Exiv2::Image::AutoPtr()> open;
    std::function<std::optional<QSize>()> qtSize;
    std::function<std::optional<QSize>()> heifSize;
};

PhotoHeaderInfo readHeader(const HeaderSource &source, bool wantSize)
{
    PhotoHeaderInfo info;
    prepareExiv2();
    try {
        Exiv2::Image::AutoPtr image = source.open();
        if (!image.get())
            return info;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        info.metadata = metadataOf(exif);
        if (!wantSize)
            return info;

        const std::string mime = image->mimeType();
        if (mime == "image/heif" || mime == "image/heic" || mime == "image/avif" || mime == "image/generic") {
            // The EXIF orientation inside a HEIF file is not applied on top of its own rotation.
            if ((info.uprightSize = source.heifSize()))
                return info;
        }
        QSize size(image->pixelWidth(), image->pixelHeight());
        if (!size.isValid() || size.isEmpty()) {
            if (const auto fallback = source.qtSize())
                size = *fallback;
        }
        if (size.isValid() && !size.isEmpty()) {
            if (orientationOf(exif) >= 5)
                size.transpose();
            info.uprightSize = size;
        }
    } catch (...) {
        // Damaged or unsupported data: a photo without metadata.
        info = {};
    }
    return info;
}

PhotoHeaderInfo readHeader(const QByteArray &bytes, bool wantSize)
{
    if (bytes.isEmpty())
        return {};
    HeaderSource source;
    source.open = [&] {
        return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                         static_cast<long>(bytes.size()));
    };
    source.qtSize = [&] {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return qtHeaderSize(buffer);
    };
    source.heifSize = [&] {
        return heifUprightSize([&](heif_context *context) {
            return heif_context_read_from_memory_without_copy(context, bytes.constData(), size_t(bytes.size()), nullptr);
        });
    };
    return readHeader(source, wantSize);
}

} // namespace

PhotoHeaderInfo readPhotoHeader(const QByteArray &bytes) { return readHeader(bytes, true); }

std::optional<PhotoHeaderInfo> readPhotoHeaderFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return std::nullopt; // never a FIFO, device or folder
    const std::string localPath = QFile::encodeName(file.absoluteFilePath()).toStdString();
    HeaderSource source;
    source.open = [&] { return Exiv2::ImageFactory::open(localPath); };
    source.qtSize = [&]() -> std::optional<QSize> {
        QFile device(file.absoluteFilePath());
        if (!device.open(QIODevice::ReadOnly))
            return std::nullopt;
        return qtHeaderSize(device);
    };
    source.heifSize = [&] {
        return heifUprightSize(
            [&](heif_context *context) { return heif_context_read_from_file(context, localPath.c_str(), nullptr); });
    };
    return readHeader(source, true);
}

ShotCardMetadata extractShotCardMetadata(const QByteArray &bytes) { return readHeader(bytes, false).metadata; }

} // namespace vistrel
