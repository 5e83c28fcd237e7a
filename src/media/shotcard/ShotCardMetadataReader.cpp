#include "media/shotcard/ShotCardMetadataReader.h"

#include "core/shotcard/MetadataFormatting.h"
#include "core/shotcard/TextTrimming.h"
#include "media/codecs/ChunkWalk.h"
#include "media/codecs/PhotoSignature.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/heif/HeifLibrary.h"
#include "media/shotcard/Exiv2Headers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    case Exiv2::tiffDouble: return static_cast<const Exiv2::DoubleValue &>(value).value_.at(index);
    case Exiv2::tiffFloat: return static_cast<const Exiv2::FloatValue &>(value).value_.at(index);
    default: return static_cast<double>(value.toLong(index));
    }
}

bool isNumeric(Exiv2::TypeId type)
{
    switch (type) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::unsignedRational:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    case Exiv2::signedRational:
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble:
    case Exiv2::tiffIfd: return true;
    default: return false;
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

std::optional<double> numberOf(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() < 1)
        return std::nullopt;
    const Exiv2::Value &value = it->value();
    double number = 0;
    if (value.typeId() == Exiv2::unsignedRational || value.typeId() == Exiv2::signedRational) {
        const Exiv2::Rational r = value.toRational(0);
        if (r.second == 0)
            return std::nullopt;
        number = double(r.first) / double(r.second);
    } else {
        number = double(value.toFloat(0));
    }
    if (!std::isfinite(number) || number <= 0)
        return std::nullopt;
    return number;
}

ExposureNumbers exposureOf(const Exiv2::ExifData &exif)
{
    return {numberOf(exif, "Exif.Photo.ISOSpeedRatings"), numberOf(exif, "Exif.Photo.ExposureTime"),
            numberOf(exif, "Exif.Photo.FNumber"), numberOf(exif, "Exif.Photo.FocalLength")};
}

int orientationOf(const Exiv2::ExifData &exif)
{
    const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (it == exif.end() || it->count() < 1 || !isNumeric(it->typeId()))
        return 1;
    const long value = it->toLong(0);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}

// The size the file's header claims, for the formats exiv2 gives no pixel size for.
std::optional<PixelSize> claimedSize(const PhotoSignature &signature)
{
    const auto size = signature.claimedSize;
    if (!size || size->isEmpty())
        return std::nullopt;
    return size;
}

// What libheif reads from a HEIF or AVIF file: the primary image's size, already upright because
// libheif applies the rotation boxes itself, and its EXIF block (a TIFF structure).
struct HeifHeader {
    std::optional<PixelSize> uprightSize;
    std::string exif;
};

// An EXIF item holds four bytes of big-endian offset from their end to the TIFF header, then the
// TIFF structure.
std::string tiffOfExifItem(std::string_view item)
{
    if (item.size() < 4)
        return {};
    const auto byte = [item](std::size_t at) { return std::uint32_t(static_cast<unsigned char>(item[at])); };
    const std::uint32_t offset = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    return offset < std::uint64_t(item.size()) - 4 ? std::string(item.substr(4 + std::size_t(offset))) : std::string();
}

std::optional<HeifHeader> readHeifHeader(const std::function<heif_error(heif_context *)> &read)
{
    heif_context *context = heif_context_alloc();
    if (!context)
        return std::nullopt;
    std::optional<HeifHeader> header;
    heif_image_handle *handle = nullptr;
    if (read(context).code == heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
        header.emplace();
        const PixelSize upright{heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
        if (!upright.isEmpty())
            header->uprightSize = upright;
        heif_item_id id = 0;
        if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) == 1) {
            const size_t size = heif_image_handle_get_metadata_size(handle, id);
            std::string block(size, '\0');
            if (size >= 4 && size < (64u << 20) &&
                heif_image_handle_get_metadata(handle, id, block.data()).code == heif_error_Ok)
                header->exif = tiffOfExifItem(block);
        }
        heif_image_handle_release(handle);
    }
    heif_context_free(context);
    return header;
}

// The header from the file's boxes alone when they are plain; libheif otherwise.
std::optional<HeifHeader> readHeifHeader(const ReadAt &readAt, std::uint64_t size,
                                         const std::function<heif_error(heif_context *)> &read)
{
    if (const auto boxes = readHeifBoxes(readAt, size))
        return HeifHeader{boxes->uprightSize, tiffOfExifItem(boxes->exifItem)};
    return readHeifHeader(read);
}

// Where the header comes from: memory or a file.
struct HeaderSource {
    std::function<Exiv2::Image::AutoPtr()> open;
    std::function<std::optional<PixelSize>()> claimedSize;
    std::function<std::optional<HeifHeader>()> heif;
};

bool isHeifType(const std::string &mime)
{
    return mime == "image/heif" || mime == "image/heic" || mime == "image/avif" || mime == "image/generic";
}

// Reads the HEIF header with libheif; exiv2 does not find the EXIF block of every HEIF writer.
std::optional<PhotoHeaderInfo> readHeifInfo(const HeaderSource &source)
{
    const auto heif = source.heif();
    if (!heif)
        return std::nullopt;
    PhotoHeaderInfo info;
    info.uprightSize = heif->uprightSize; // the EXIF orientation inside is not applied on top
    if (!heif->exif.empty()) {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte *>(heif->exif.data()),
                                  static_cast<uint32_t>(heif->exif.size()));
        info.metadata = metadataOf(exif);
        info.exposure = exposureOf(exif);
    }
    return info;
}

PhotoHeaderInfo readHeader(const HeaderSource &source, bool wantSize)
{
    PhotoHeaderInfo info;
    prepareExiv2();
    std::string mime;
    bool unknownToExiv2 = false;
    try {
        Exiv2::Image::AutoPtr image = source.open();
        if (!image.get())
            return info;
        mime = image->mimeType();
        if (!isHeifType(mime)) {
            image->readMetadata();
            const Exiv2::ExifData &exif = image->exifData();
            info.metadata = metadataOf(exif);
            info.exposure = exposureOf(exif);
            if (!wantSize)
                return info;
            PixelSize size{image->pixelWidth(), image->pixelHeight()};
            if (mime == "image/jpeg" && size.width > 0 && size.height == 0) { // the height is in a DNL marker
                info.partialUprightSize = orientationOf(exif) >= 5 ? size.transposed() : size;
                return info;
            }
            if (size.isEmpty()) {
                if (const auto fallback = source.claimedSize())
                    size = *fallback;
            }
            if (!size.isEmpty()) {
                if (orientationOf(exif) >= 5)
                    size = size.transposed();
                info.uprightSize = size;
            }
            return info;
        }
    } catch (const Exiv2::Error &error) {
        // Damaged or unsupported data: a photo without metadata, unless libheif reads it below.
        info = {};
        unknownToExiv2 = error.code() == Exiv2::kerFileContainsUnknownImageType;
    } catch (...) {
        info = {};
    }
    try {
        if (const auto heif = readHeifInfo(source))
            return *heif;
    } catch (...) {
    }
    // A kind of photo exiv2 does not read (GIF): no tags, and the size its first bytes give.
    if (unknownToExiv2 && wantSize)
        info.uprightSize = source.claimedSize();
    return info;
}

PhotoHeaderInfo readHeader(std::string_view bytes, bool wantSize)
{
    if (bytes.empty())
        return {};
    // exiv2 reads a PNG's or WebP's chunks from a copy that ends where they do.
    const std::optional<ChunkWalk> chunks = walkChunks(bytes, true);
    const std::string_view exiv2Bytes = chunks ? std::string_view(chunks->forMetadata) : bytes;
    HeaderSource source;
    source.open = [&] {
        return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(exiv2Bytes.data()),
                                         static_cast<long>(exiv2Bytes.size()));
    };
    source.claimedSize = [&] { return claimedSize(readPhotoSignature(bytes)); };
    source.heif = [&]() -> std::optional<HeifHeader> {
        if (heif_check_filetype(reinterpret_cast<const uint8_t *>(bytes.data()),
                                int(std::min<std::size_t>(bytes.size(), 64))) == heif_filetype_no)
            return std::nullopt;
        return readHeifHeader(readAtMemory(bytes), bytes.size(), [&](heif_context *context) {
            return heif_context_read_from_memory_without_copy(context, bytes.data(), bytes.size(), nullptr);
        });
    };
    return readHeader(source, wantSize);
}

// The photo's file, open for reading until this goes.
class PhotoFile {
public:
    explicit PhotoFile(const std::string &localPath)
        // O_NONBLOCK: should the file have been swapped for a FIFO since, nothing waits for a writer.
        : fd_(::open(localPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))
    {
    }
    ~PhotoFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PhotoFile(const PhotoFile &) = delete;
    PhotoFile &operator=(const PhotoFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The file's size now; 0 when it cannot be told.
    std::uint64_t size() const
    {
        struct stat status {};
        return ::fstat(fd_, &status) == 0 ? std::uint64_t(status.st_size) : 0;
    }
    ReadAt readAt() const { return readAtDescriptor(fd_); }
    // The first LENGTH bytes, or fewer.
    std::string head(std::uint64_t length) const { return readAtFile(fd_, 0, length); }

private:
    int fd_;
};

} // namespace

PhotoHeaderInfo readPhotoHeader(std::string_view bytes) { return readHeader(bytes, true); }

std::optional<PhotoHeaderInfo> readPhotoHeaderFile(const std::string &localPath)
{
    struct stat status {};
    if (::stat(localPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || ::access(localPath.c_str(), R_OK) != 0)
        return std::nullopt; // never a FIFO, device or folder
    // A PNG or WebP goes to exiv2 as a copy of the chunks it reads, which ends where they do.
    std::optional<ChunkWalk> chunks;
    {
        const PhotoFile file(localPath);
        if (file.isOpen())
            chunks = walkChunks(file.readAt(), file.size(), true);
    }
    HeaderSource source;
    source.open = [&] {
        if (chunks) {
            return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(chunks->forMetadata.data()),
                                             static_cast<long>(chunks->forMetadata.size()));
        }
        return Exiv2::ImageFactory::open(localPath);
    };
    source.claimedSize = [&]() -> std::optional<PixelSize> {
        const PhotoFile file(localPath);
        if (!file.isOpen())
            return std::nullopt;
        return claimedSize(readPhotoSignature(file.readAt(), file.size()));
    };
    source.heif = [&]() -> std::optional<HeifHeader> {
        const PhotoFile file(localPath);
        if (!file.isOpen())
            return std::nullopt;
        const std::string start = file.head(64);
        if (heif_check_filetype(reinterpret_cast<const uint8_t *>(start.data()), int(start.size())) == heif_filetype_no)
            return std::nullopt;
        return readHeifHeader(file.readAt(), file.size(), [&](heif_context *context) {
            return heif_context_read_from_file(context, localPath.c_str(), nullptr);
        });
    };
    return readHeader(source, true);
}

ShotCardMetadata extractShotCardMetadata(std::string_view bytes) { return readHeader(bytes, false).metadata; }

} // namespace vistrel
