#include "media/export/ExportMetadata.h"

#include "media/ByteView.h"
#include "media/codecs/TiffStructure.h"
#include "media/shotcard/Exiv2Reading.h"

#include <iterator>
#include <stdexcept>
#include <string_view>

namespace vistrel {
namespace {

// What fits one APP1 segment after the XMP namespace header.
constexpr size_t maxXmpPacket = 65533 - 29;

// exiv2 gives up on damaged parts: what it reads of them counts as none, and is named.
Exiv2Metadata readSourceMetadata(const std::optional<QByteArray> &bytes)
{
    Exiv2Metadata metadata;
    if (bytes && !bytes->isEmpty())
        metadata = readExiv2Metadata(byteView(*bytes));
    if (metadata.byteOrder == Exiv2::invalidByteOrder)
        metadata.byteOrder = Exiv2::littleEndian;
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

void removeLocation(Exiv2Metadata &metadata)
{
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

// What the source's XMP says of its gain map names the source's pictures (a GContainer item's
// length, Apple's map): an export's file says what it holds itself, or nothing.
void removeGainMapTags(Exiv2::XmpData &xmp)
{
    eraseIf(xmp, [](const Exiv2::Xmpdatum &datum) {
        return startsWithAny(datum.key(),
                             {"Xmp.hdrgm.", "Xmp.Container.", "Xmp.Item.", "Xmp.HDRGainMap.", "Xmp.apdi."});
    });
}

void removeThumbnail(Exiv2::ExifData &exif)
{
    Exiv2::ExifThumb(exif).erase();
    eraseIf(exif, [](const Exiv2::Exifdatum &datum) { return datum.groupName() == "Thumbnail"; });
}

void setPictureProperties(Exiv2Metadata &metadata, const QString &software, int width, int height)
{
    Exiv2::ExifData &exif = metadata.exif;
    const bool hasExifIfd = std::any_of(exif.begin(), exif.end(),
                                        [](const Exiv2::Exifdatum &datum) { return datum.groupName() == "Photo"; });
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
    if (xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")) != xmp.end())
        xmp["Xmp.tiff.Orientation"] = "1";
    if (xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelXDimension")) != xmp.end())
        xmp["Xmp.exif.PixelXDimension"] = std::to_string(width);
    if (xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelYDimension")) != xmp.end())
        xmp["Xmp.exif.PixelYDimension"] = std::to_string(height);
}

// The size of one value of a TIFF type; 0 for a type TIFF does not have.
qint64 tiffTypeSize(quint16 type)
{
    static constexpr qint64 sizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < std::size(sizes) ? sizes[type] : 0;
}

// Whether every entry of the directory at OFFSET, and of the directories its Exif and Interop
// pointers lead to, has a TIFF type and values inside the structure: readers reject a whole
// directory over one entry that has not.
bool directoriesSound(const TiffStructure &tiff, qint64 offset, int depth = 0)
{
    if (depth > 2 || !tiff.has(offset, 2) || tiff.entryCount(offset) != tiff.u16(offset))
        return false;
    for (int i = 0, n = tiff.entryCount(offset); i < n; ++i) {
        const TiffStructure::Entry entry = tiff.entry(offset, i);
        const qint64 size = tiffTypeSize(entry.type);
        if (size == 0 || !tiff.has(tiff.valuesAt(entry, int(size)), qint64(entry.count) * size))
            return false;
        const bool pointer = entry.tag == 0x8769 || entry.tag == 0xA005; // the Exif and Interop directories
        if (pointer && !(tiff.number(entry) && directoriesSound(tiff, *tiff.number(entry), depth + 1)))
            return false;
    }
    return true;
}

QByteArray encodeExif(const Exiv2::ExifData &exif, Exiv2::ByteOrder byteOrder)
{
    Exiv2::Blob blob;
    // With no earlier Exif block to update (null, 0), the whole structure is built anew from
    // `exif`.
    Exiv2::ExifParser::encode(blob, nullptr, 0, byteOrder, exif);
    return QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
}

struct PreparedMetadata {
    JpegMetadataSegments segments;
    QStringList notCarried;
};

PreparedMetadata prepareExportMetadata(const std::optional<QByteArray> &sourceBytes, const QString &software, int width,
                                       int height)
{
    prepareExiv2();
    Exiv2Metadata metadata = readSourceMetadata(sourceBytes);
    PreparedMetadata prepared;
    for (const std::string &part : metadata.notRead)
        prepared.notCarried.append(QString::fromStdString(part));
    JpegMetadataSegments &segments = prepared.segments;
    try {
        removeLocation(metadata);
        removeGainMapTags(metadata.xmp);
        removeThumbnail(metadata.exif);
        setPictureProperties(metadata, software, width, height);
        segments.exif = encodeExif(metadata.exif, metadata.byteOrder);
        const TiffStructure written(reinterpret_cast<const uchar *>(segments.exif.constData()), segments.exif.size());
        if (!written.isValid() || !directoriesSound(written, written.firstDirectory()))
            throw std::runtime_error("exiv2 wrote a directory readers reject");
    } catch (...) {
        // A source tag exiv2 cannot write back: keep only what the export must carry.
        Exiv2Metadata minimal;
        minimal.byteOrder = Exiv2::littleEndian;
        setPictureProperties(minimal, software, width, height);
        segments.exif = encodeExif(minimal.exif, Exiv2::littleEndian);
        prepared.notCarried.append(QStringLiteral("its tags could not be written back"));
        return prepared;
    }
    try {
        if (!metadata.xmp.empty()) {
            std::string packet;
            // A packet too large for one segment would need extended XMP; it is left out instead.
            if (Exiv2::XmpParser::encode(packet, metadata.xmp, Exiv2::XmpParser::useCompactFormat) != 0)
                prepared.notCarried.append(QStringLiteral("the XMP could not be written back"));
            else if (packet.size() >= maxXmpPacket)
                prepared.notCarried.append(QStringLiteral("the XMP is larger than a JPEG holds"));
            else
                segments.xmp = QByteArray::fromStdString(packet);
        }
        if (!metadata.iptc.empty()) {
            const Exiv2::DataBuf irb = Exiv2::Photoshop::setIptcIrb(nullptr, 0, metadata.iptc);
            segments.photoshopIrb = QByteArray(reinterpret_cast<const char *>(irb.pData_), qsizetype(irb.size_));
        }
    } catch (...) {
        // XMP or IPTC that cannot be written back is left out rather than failing the export.
        prepared.notCarried.append(QStringLiteral("the XMP or IPTC could not be written back"));
    }
    return prepared;
}

} // namespace

JpegMetadataSegments buildExportMetadata(const std::optional<QByteArray> &sourceBytes, const QString &software,
                                         int width, int height)
{
    return prepareExportMetadata(sourceBytes, software, width, height).segments;
}

QStringList exportMetadataLosses(const std::optional<QByteArray> &sourceBytes)
{
    return prepareExportMetadata(sourceBytes, QStringLiteral("Vistrel"), 1, 1).notCarried;
}

} // namespace vistrel
