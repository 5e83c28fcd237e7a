#include "media/shotcard/ShotCardMetadataReader.h"

#include "core/shotcard/MetadataFormatting.h"
#include "core/shotcard/TextTrimming.h"
#include "core/text/Utf8.h"
#include "media/codecs/PhotoSignature.h"
#include "media/hdr/GainMapReader.h"
#include "media/shotcard/Exiv2Reading.h"
#include "media/shotcard/HeifMetadata.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <functional>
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

std::string textOf(const Exiv2::Value &value)
{
    std::string bytes;
    if (value.size() > 0) {
        std::vector<Exiv2::byte> buffer(static_cast<std::size_t>(value.size()));
        value.copy(buffer.data(), Exiv2::littleEndian);
        bytes.assign(reinterpret_cast<const char *>(buffer.data()), buffer.size());
    }
    if (const auto nul = bytes.find('\0'); nul != std::string::npos)
        bytes.resize(nul);                                   // NUL-terminated and NUL-padded ASCII fields
    bytes.resize(utf8PrefixLength(bytes, maximumTextBytes)); // never in the middle of a character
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
    // An entry of no TIFF type (0, say) holds nothing that can be read, as text or as numbers.
    if (it == exif.end() || it->typeId() < Exiv2::unsignedByte || it->typeId() > Exiv2::tiffIfd)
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

// Where the header comes from: memory or a file.
struct HeaderSource {
    std::function<PhotoSignature()> signature;
    std::function<Exiv2Metadata()> exiv2;
    std::function<std::optional<HeifHeader>()> heif;
};

// The HEIF header with libheif's reading of the boxes (or this program's, when they are plain):
// exiv2 does not find the EXIF block of every HEIF writer.
std::optional<PhotoHeaderInfo> readHeifInfo(const HeaderSource &source)
{
    const auto heif = source.heif();
    if (!heif)
        return std::nullopt;
    PhotoHeaderInfo info;
    info.uprightSize = heif->uprightSize; // the EXIF orientation inside is not applied on top
    if (!heif->exif.empty()) {
        prepareExiv2();
        Exiv2::ExifData exif;
        try {
            Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte *>(heif->exif.data()),
                                      static_cast<uint32_t>(heif->exif.size()));
        } catch (...) {
            exif.clear(); // damaged: the size alone
        }
        info.metadata = metadataOf(exif);
        info.exposure = exposureOf(exif);
    }
    return info;
}

PhotoHeaderInfo readHeader(const HeaderSource &source, bool wantSize)
{
    const PhotoSignature signature = source.signature();
    if (signature.container == PhotoContainer::isoMedia) {
        if (auto heif = readHeifInfo(source))
            return *heif;
    }
    // exiv2 reads what it can; the size, when it gives none, is the header's.
    const Exiv2Metadata exiv2 = source.exiv2();
    PhotoHeaderInfo info;
    info.metadata = metadataOf(exiv2.exif);
    info.exposure = exposureOf(exiv2.exif);
    if (!wantSize)
        return info;
    const int orientation = orientationOf(exiv2.exif);
    PixelSize size = exiv2.pixelSize;
    if (exiv2.mimeType == "image/jpeg" && size.width > 0 && size.height == 0) { // the height is in a DNL marker
        info.partialUprightSize = orientation >= 5 ? size.transposed() : size;
        return info;
    }
    if (size.isEmpty())
        size = claimedSize(signature).value_or(PixelSize{});
    if (!size.isEmpty())
        info.uprightSize = orientation >= 5 ? size.transposed() : size;
    return info;
}

PhotoHeaderInfo readHeader(std::string_view bytes, bool wantSize)
{
    if (bytes.empty())
        return {};
    HeaderSource source;
    source.signature = [&] { return readPhotoSignature(bytes); };
    source.exiv2 = [&] { return readExiv2Metadata(bytes); };
    source.heif = [&] { return readHeifHeader(bytes); };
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

private:
    int fd_;
};

} // namespace

PhotoHeaderInfo readPhotoHeader(std::string_view bytes) { return readHeader(bytes, true); }

std::optional<PhotoHeaderInfo> readPhotoHeaderFile(const std::string &localPath, bool readGainMap)
{
    struct stat status {};
    if (::stat(localPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || ::access(localPath.c_str(), R_OK) != 0)
        return std::nullopt; // never a FIFO, device or folder
    const PhotoFile file(localPath);
    if (!file.isOpen())
        return std::nullopt;
    const ReadAt read = file.readAt();
    const std::uint64_t size = file.size();
    HeaderSource source;
    source.signature = [&] { return readPhotoSignature(read, size); };
    source.exiv2 = [&] { return readExiv2MetadataFile(localPath, read, size); };
    source.heif = [&] { return readHeifHeaderFile(localPath, read, size); };
    PhotoHeaderInfo info = readHeader(source, true);
    if (readGainMap)
        info.gainMap = vistrel::readGainMap(read, size);
    return info;
}

ShotCardMetadata extractShotCardMetadata(std::string_view bytes) { return readHeader(bytes, false).metadata; }

} // namespace vistrel
