/*
 * Turns a source photo's bytes into the Exif, XMP and Photoshop segments of an exported JPEG,
 * using exiv2. The source is parsed into one in-memory set of tags, which is stripped and
 * corrected in place and then encoded again. Exif is encoded first, and its failure falls back to
 * a minimal block; XMP and IPTC follow in a separate attempt whose failure leaves the Exif result
 * standing. The exiv2 setup has to run before the parse, and its one mutex is shared by every
 * thread that builds metadata.
 */
#include "media/export/ExportMetadata.h"

#include "media/ByteView.h"
#include "media/codecs/ChunkWalk.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <mutex>
#include <string_view>

namespace vistrel {
namespace {

// What fits one APP1 segment after the XMP namespace header.
constexpr size_t maxXmpPacket = 65533 - 29;

std::mutex xmpToolkitMutex;

// exiv2 calls this around its use of the XMP toolkit, whose state is global: true takes the mutex,
// false gives it back. It is a plain function pointer, so the mutex has to live at namespace
// scope.
void lockXmpToolkit(void *, bool lock)
{
    if (lock)
        xmpToolkitMutex.lock();
    else
        xmpToolkitMutex.unlock();
}

void initialiseExiv2()
{
    static std::once_flag once;
    // Exports may start on several threads at once: call_once makes latecomers wait until the
    // setup is complete, since XmpParser::initialize is not itself thread-safe.
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockXmpToolkit);
        // exiv2 reads BMFF containers such as HEIF only after this switch.
        Exiv2::enableBMFF(true);
    });
}

struct SourceMetadata {
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
    // Stays little-endian when there is no source or the image reports no byte order, so the
    // encoder is given a definite order.
    Exiv2::ByteOrder byteOrder = Exiv2::littleEndian;
};

// exiv2 throws on damaged TIFF headers and IFDs: such a source has no metadata.
SourceMetadata readSourceMetadata(const std::optional<QByteArray> &bytes)
{
    SourceMetadata metadata;
    if (!bytes || bytes->isEmpty())
        return metadata;
    // Of a PNG or WebP, exiv2 reads a copy of the chunks it wants, which ends where they do.
    const std::optional<ChunkWalk> chunks = walkChunks(byteView(*bytes), true);
    // Only a view: `chunks` and `bytes` must both outlive the exiv2 image, which reads from this
    // memory.
    const std::string_view exiv2Bytes = chunks ? std::string_view(chunks->forMetadata) : byteView(*bytes);
    try {
        auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(exiv2Bytes.data()),
                                               long(exiv2Bytes.size()));
        if (!image.get())
            return metadata;
        image->readMetadata();
        metadata.exif = image->exifData();
        metadata.xmp = image->xmpData();
        metadata.iptc = image->iptcData();
        if (image->byteOrder() != Exiv2::invalidByteOrder)
            metadata.byteOrder = image->byteOrder();
    } catch (...) {
        // A fresh value, not `metadata`: if reading fails halfway, the fields already copied are
        // dropped too.
        return {};
    }
    return metadata;
}

template <typename Data> void eraseIf(Data &data, auto &&predicate)
{
    // erase returns the element after the removed one, so the iterator advances by itself only
    // when nothing was erased.
    for (auto it = data.begin(); it != data.end();) {
        if (predicate(*it))
            it = data.erase(it);
        else
            ++it;
    }
}

bool startsWithAny(const std::string &key, std::initializer_list<std::string_view> prefixes)
{
    for (std::string_view prefix : prefixes) {
        // substr clamps to the key's length, so a key shorter than the prefix simply compares
        // unequal. "Xmp.exif.GPS" matches "Xmp.exif.GPSLatitude" and the other keys that begin
        // with it.
        if (std::string_view(key).substr(0, prefix.size()) == prefix)
            return true;
    }
    return false;
}

void removeLocation(SourceMetadata &metadata)
{
    // The GPS tags form a group of their own, while GPSTag is the IFD0 entry pointing to it; both
    // have to go.
    eraseIf(metadata.exif, [](const Exiv2::Exifdatum &datum) {
        return datum.groupName() == "GPSInfo" || datum.key() == "Exif.Image.GPSTag";
    });
    eraseIf(metadata.xmp, [](const Exiv2::Xmpdatum &datum) {
        return startsWithAny(datum.key(), {"Xmp.exif.GPS", "Xmp.photoshop.City", "Xmp.photoshop.State",
                                           "Xmp.photoshop.Country", "Xmp.iptc.Location", "Xmp.iptc.CountryCode",
                                           "Xmp.iptcExt.LocationCreated", "Xmp.iptcExt.LocationShown"});
    });
    eraseIf(metadata.iptc, [](const Exiv2::Iptcdatum &datum) {
        return startsWithAny(datum.key(), {"Iptc.Application2.City", "Iptc.Application2.SubLocation",
                                           "Iptc.Application2.ProvinceState", "Iptc.Application2.CountryCode",
                                           "Iptc.Application2.CountryName", "Iptc.Application2.LocationCode",
                                           "Iptc.Application2.LocationName"});
    });
}

void removeThumbnail(Exiv2::ExifData &exif)
{
    Exiv2::ExifThumb(exif).erase();
    eraseIf(exif, [](const Exiv2::Exifdatum &datum) { return datum.groupName() == "Thumbnail"; });
}

void setPictureProperties(SourceMetadata &metadata, const QString &software, int width, int height)
{
    Exiv2::ExifData &exif = metadata.exif;
    // Taken before any tag is written, to learn whether the source had an Exif IFD. Without one
    // the pixel dimensions are not added, so an empty source ends up with just Orientation and
    // Software.
    const bool hasExifIfd = std::any_of(exif.begin(), exif.end(),
                                        [](const Exiv2::Exifdatum &datum) { return datum.groupName() == "Photo"; });
    // The C++ type picks the TIFF type: uint16_t is stored as SHORT, uint32_t as LONG. Indexing
    // adds a missing tag, which is why the optional ones are looked up with findKey first.
    exif["Exif.Image.Orientation"] = uint16_t(1);
    exif["Exif.Image.Software"] = software.toStdString();
    // Sizes in IFD0 describe an uncompressed picture; when a source carries them they must not lie.
    if (exif.findKey(Exiv2::ExifKey("Exif.Image.ImageWidth")) != exif.end())
        exif["Exif.Image.ImageWidth"] = uint32_t(width);
    if (exif.findKey(Exiv2::ExifKey("Exif.Image.ImageLength")) != exif.end())
        exif["Exif.Image.ImageLength"] = uint32_t(height);
    if (hasExifIfd) {
        exif["Exif.Photo.PixelXDimension"] = uint32_t(width);
        exif["Exif.Photo.PixelYDimension"] = uint32_t(height);
    }

    Exiv2::XmpData &xmp = metadata.xmp;
    // XMP copies are corrected only where they exist, so a source without XMP stays without it and
    // no packet is encoded.
    if (xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")) != xmp.end())
        xmp["Xmp.tiff.Orientation"] = "1";
    if (xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelXDimension")) != xmp.end())
        xmp["Xmp.exif.PixelXDimension"] = std::to_string(width);
    if (xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelYDimension")) != xmp.end())
        xmp["Xmp.exif.PixelYDimension"] = std::to_string(height);
}

QByteArray encodeExif(const Exiv2::ExifData &exif, Exiv2::ByteOrder byteOrder)
{
    Exiv2::Blob blob;
    // With no earlier Exif block to update (null, 0), the whole structure is built anew from
    // `exif`.
    Exiv2::ExifParser::encode(blob, nullptr, 0, byteOrder, exif);
    return QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
}

} // namespace

JpegMetadataSegments buildExportMetadata(const std::optional<QByteArray> &sourceBytes, const QString &software,
                                         int width, int height)
{
    initialiseExiv2();
    SourceMetadata metadata = readSourceMetadata(sourceBytes);
    JpegMetadataSegments segments;
    try {
        removeLocation(metadata);
        removeThumbnail(metadata.exif);
        setPictureProperties(metadata, software, width, height);
        segments.exif = encodeExif(metadata.exif, metadata.byteOrder);
    } catch (...) {
        // A source tag exiv2 cannot write back: keep only what the export must carry.
        SourceMetadata minimal;
        setPictureProperties(minimal, software, width, height);
        segments.exif = encodeExif(minimal.exif, Exiv2::littleEndian);
        // XMP and IPTC are given up as well: if the exception came from the removal steps, they
        // may still hold place names.
        return segments;
    }
    try {
        // The limit is 65504 and the comparison strict, so the longest packet kept has 65503
        // bytes. The segment is assigned before IPTC is tried, so a failure there does not lose
        // it.
        if (!metadata.xmp.empty()) {
            std::string packet;
            // A packet too large for one segment would need extended XMP; it is left out instead.
            if (Exiv2::XmpParser::encode(packet, metadata.xmp, Exiv2::XmpParser::useCompactFormat) == 0 &&
                packet.size() < maxXmpPacket)
                segments.xmp = QByteArray::fromStdString(packet);
        }
        if (!metadata.iptc.empty()) {
            const Exiv2::DataBuf irb = Exiv2::Photoshop::setIptcIrb(nullptr, 0, metadata.iptc);
            // Copied because the DataBuf frees its memory at the end of this block.
            segments.photoshopIrb = QByteArray(reinterpret_cast<const char *>(irb.pData_), qsizetype(irb.size_));
        }
    } catch (...) {
        // XMP or IPTC that cannot be written back is left out rather than failing the export.
    }
    return segments;
}

} // namespace vistrel
