#pragma once

// Small photos with chosen EXIF made inside the tests, and hand-built TIFF structures that lie.

#include "media/shotcard/Exiv2Headers.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vistrel::test {

// A little-endian TIFF header and IFD0 built entry by entry; values that do not fit four bytes
// go to a data area after the IFD unless an explicit offset is given.
class TiffBuilder {
public:
    // The last argument fills the four-byte field as it is, with no check against type or count,
    // so an entry may point past the end of the block.
    void entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t valueOrOffset);
    void asciiEntry(std::uint16_t tag, const std::string &text); // text stored after the IFD
    void rationalEntry(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator);
    // Zero ends the chain of directories. Another value is written unchecked: 8 would lead a
    // reader back to IFD0 itself.
    void setNextIfdOffset(std::uint32_t offset) { m_next = offset; }
    // The IFD0 offset is 8; the n-th entry's value field sits at 8 + 2 + 12 n + 8.
    QByteArray build() const;

private:
    // Either value or data is used: when data is not empty, build() writes its offset in place of
    // value.
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
        QByteArray data; // stored after the IFD when not empty
    };
    // Written in the order added. TIFF wants ascending tags, so the caller has to add them that
    // way.
    std::vector<Entry> m_entries;
    std::uint32_t m_next = 0;
};

} // namespace vistrel::test

namespace vistrel::test {

inline QByteArray plainJpeg(int width, int height, QColor color = QColor(90, 140, 200))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// fillExif must be callable, and what it fills replaces the picture's EXIF instead of adding to
// it. The other two may be left out, and the picture then keeps the XMP or IPTC it had.
inline QByteArray withMetadata(const QByteArray &image, const std::function<void(Exiv2::ExifData &)> &fillExif,
                               const std::function<void(Exiv2::XmpData &)> &fillXmp = {},
                               const std::function<void(Exiv2::IptcData &)> &fillIptc = {})
{
    auto file = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(image.constData()),
                                          static_cast<long>(image.size()));
    // Needed before writing: writeMetadata() removes the kinds of metadata that hold no values, so
    // blocks that were not loaded would be lost.
    file->readMetadata();
    Exiv2::ExifData exif;
    fillExif(exif);
    file->setExifData(exif);
    if (fillXmp) {
        Exiv2::XmpData xmp;
        fillXmp(xmp);
        file->setXmpData(xmp);
    }
    if (fillIptc) {
        Exiv2::IptcData iptc;
        fillIptc(iptc);
        file->setIptcData(iptc);
    }
    file->writeMetadata();
    // The rewritten picture is in exiv2's own memory; the caller's bytes are unchanged.
    Exiv2::BasicIo &io = file->io();
    io.open();
    const Exiv2::DataBuf data = io.read(static_cast<long>(io.size()));
    io.close();
    // Copies the bytes, since the buffer frees its memory on return.
    return QByteArray(reinterpret_cast<const char *>(data.pData_), static_cast<qsizetype>(data.size_));
}

inline QByteArray withExif(const QByteArray &image, const std::function<void(Exiv2::ExifData &)> &fill)
{
    return withMetadata(image, fill);
}

// A location in every place a photo carries one: the GPS IFD, XMP GPS and place names, IPTC place
// names.
inline void addLocation(Exiv2::ExifData &exif)
{
    exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    // Degrees, minutes and seconds, one rational each.
    exif["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 24/1";
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    exif["Exif.GPSInfo.GPSLongitude"] = "2/1 21/1 7/1";
}

inline void addLocation(Exiv2::XmpData &xmp)
{
    // XMP writes degrees and decimal minutes: the 24 seconds of the EXIF latitude are 0.4 of a
    // minute, so both name the same parallel.
    xmp["Xmp.exif.GPSLatitude"] = "48,51.4N";
    xmp["Xmp.exif.GPSLongitude"] = "2,21.1E";
    xmp["Xmp.photoshop.City"] = "Paris";
    xmp["Xmp.photoshop.Country"] = "France";
    xmp["Xmp.iptc.Location"] = "Quai de la Tournelle";
}

inline void addLocation(Exiv2::IptcData &iptc)
{
    iptc["Iptc.Application2.City"] = "Paris";
    iptc["Iptc.Application2.CountryName"] = "France";
}

// The keys of a picture's metadata, as exiv2 reads it back, that tell where it was taken.
inline std::vector<std::string> locationKeys(const QByteArray &picture)
{
    auto file = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(picture.constData()),
                                          static_cast<long>(picture.size()));
    file->readMetadata();
    const auto startsWith = [](const std::string &key, const char *prefix) { return key.rfind(prefix, 0) == 0; };
    std::vector<std::string> keys;
    for (const auto &datum : file->exifData()) {
        // GPSTag is IFD0's pointer to the GPS directory and belongs to another group, so it needs
        // its own test.
        if (datum.groupName() == "GPSInfo" || datum.key() == "Exif.Image.GPSTag")
            keys.push_back(datum.key());
    }
    for (const auto &datum : file->xmpData()) {
        const std::string key = datum.key();
        // Prefixes also catch the nested keys of structured values, such as those below
        // Xmp.iptcExt.LocationShown.
        if (startsWith(key, "Xmp.exif.GPS") || startsWith(key, "Xmp.photoshop.City") ||
            startsWith(key, "Xmp.photoshop.State") || startsWith(key, "Xmp.photoshop.Country") ||
            startsWith(key, "Xmp.iptc.Location") || startsWith(key, "Xmp.iptc.CountryCode") ||
            startsWith(key, "Xmp.iptcExt.Location"))
            keys.push_back(key);
    }
    for (const auto &datum : file->iptcData()) {
        const std::string key = datum.key();
        // The Country prefix covers both CountryName and CountryCode.
        if (startsWith(key, "Iptc.Application2.City") || startsWith(key, "Iptc.Application2.SubLocation") ||
            startsWith(key, "Iptc.Application2.ProvinceState") || startsWith(key, "Iptc.Application2.Country") ||
            startsWith(key, "Iptc.Application2.Location"))
            keys.push_back(key);
    }
    // EXIF keys come first, then XMP, then IPTC. A key stored twice is listed twice.
    return keys;
}

namespace fixture_detail {

// Low byte first, to match the II header: 0x1234 becomes 34 12.
inline void put16(QByteArray &bytes, std::uint16_t value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

inline void put32(QByteArray &bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

} // namespace fixture_detail

inline void TiffBuilder::entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t valueOrOffset)
{
    m_entries.push_back({tag, type, count, valueOrOffset, {}});
}

inline void TiffBuilder::asciiEntry(std::uint16_t tag, const std::string &text)
{
    QByteArray data(text.data(), qsizetype(text.size()));
    // TIFF keeps values of up to four bytes inside the entry, so five is the shortest length that
    // belongs in the data area. "abc" gets two zeros and a count of 5.
    if (data.size() < 5)
        data.append(QByteArray(5 - data.size(), '\0')); // always out of line, for simplicity
    m_entries.push_back({tag, 2, std::uint32_t(data.size()), 0, data});
}

// Type 5 is a pair of 32-bit numbers, so its eight bytes never fit the entry. A zero denominator
// is written as given.
inline void TiffBuilder::rationalEntry(std::uint16_t tag, std::uint32_t numerator, std::uint32_t denominator)
{
    QByteArray data;
    fixture_detail::put32(data, numerator);
    fixture_detail::put32(data, denominator);
    m_entries.push_back({tag, 5, 1, 0, data});
}

inline QByteArray TiffBuilder::build() const
{
    // The length is explicit because the header itself ends in a zero byte.
    QByteArray bytes("II*\0", 4);
    fixture_detail::put32(bytes, 8);
    // Header, entry count, entries and next-IFD offset come before the data: with two entries it
    // starts at 8 + 2 + 24 + 4 = 38.
    const std::uint32_t dataStart = 8 + 2 + 12 * std::uint32_t(m_entries.size()) + 4;
    QByteArray data;
    fixture_detail::put16(bytes, std::uint16_t(m_entries.size()));
    for (const Entry &e : m_entries) {
        fixture_detail::put16(bytes, e.tag);
        fixture_detail::put16(bytes, e.type);
        fixture_detail::put32(bytes, e.count);
        if (e.data.isEmpty()) {
            fixture_detail::put32(bytes, e.value);
        } else {
            // The offset is taken before the append, so it points at this entry's own first byte.
            fixture_detail::put32(bytes, dataStart + std::uint32_t(data.size()));
            data.append(e.data);
            // TIFF values start at even offsets: after a five-byte text the next one begins six
            // bytes on.
            if (data.size() % 2)
                data.append('\0');
        }
    }
    fixture_detail::put32(bytes, m_next);
    bytes.append(data);
    return bytes;
}

// A compact camera's EXIF: the first IFD0 entry of a little-endian block made by exiv2 turned into
// one of type 0, which TIFF does not have.
inline QByteArray withFirstEntryOfNoType(QByteArray tiff)
{
    const qsizetype firstEntry = qsizetype(quint8(tiff[4]) | quint8(tiff[5]) << 8) + 2;
    tiff[firstEntry + 2] = 0;
    tiff[firstEntry + 3] = 0;
    return tiff;
}

// A camera's EXIF whose first entry (ImageDescription) has type 0, with its make and model and an
// exposure time in the EXIF IFD.
inline QByteArray compactCameraExif()
{
    Exiv2::ExifData exif;
    exif["Exif.Image.ImageDescription"] = "written by a compact camera"; // IFD0's first entry
    exif["Exif.Image.Make"] = "Compact";
    exif["Exif.Image.Model"] = "PowerShot";
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 60);
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, nullptr, 0, Exiv2::littleEndian, exif);
    return withFirstEntryOfNoType(QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size())));
}

// The JPEG (an 8 x 8 one unless given) with the TIFF structure as its EXIF segment.
inline QByteArray jpegWithRawExif(const QByteArray &tiff, const QByteArray &jpeg = plainJpeg(8, 8))
{
    QByteArray payload("Exif\0\0", 6);
    payload.append(tiff);
    QByteArray segment("\xFF\xE1", 2);
    const int length = int(payload.size()) + 2;
    segment.append(char((length >> 8) & 0xFF));
    segment.append(char(length & 0xFF));
    segment.append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

} // namespace vistrel::test
