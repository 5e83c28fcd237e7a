#include "media/codecs/heif/HeifBoxes.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vistrel {

namespace {

constexpr quint64 largestMetaBox = 16u << 20;
constexpr quint64 largestExifItem = 64u << 20;

constexpr quint32 fourCC(const char (&text)[5])
{
    return (quint32(uchar(text[0])) << 24) | (quint32(uchar(text[1])) << 16) | (quint32(uchar(text[2])) << 8) |
           quint32(uchar(text[3]));
}

// Big-endian fields of a box's payload; reading past the end fails the cursor and gives 0.
class Cursor {
public:
    Cursor(const QByteArray &bytes, qsizetype begin, qsizetype end)
        : bytes_(bytes)
        , at_(begin)
        , end_(end)
    {
    }

    quint64 read(int size)
    {
        if (size < 0 || size > 8 || end_ - at_ < size) {
            failed_ = true;
            at_ = end_;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | uchar(bytes_[at_ + i]);
        at_ += size;
        return value;
    }
    quint32 u8() { return quint32(read(1)); }
    quint32 u16() { return quint32(read(2)); }
    quint32 u32() { return quint32(read(4)); }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ >= end_; }
    qsizetype position() const { return at_; }
    qsizetype end() const { return end_; }

private:
    const QByteArray &bytes_;
    qsizetype at_;
    qsizetype end_;
    bool failed_ = false;
};

struct Box {
    quint32 type = 0;
    qsizetype payload = 0; // where the payload starts
    qsizetype end = 0;
};

// The boxes one after the other inside [begin, end) of BYTES; none when one overruns it.
std::optional<std::vector<Box>> childBoxes(const QByteArray &bytes, qsizetype begin, qsizetype end)
{
    std::vector<Box> boxes;
    while (begin < end) {
        Cursor cursor(bytes, begin, end);
        quint64 size = cursor.u32();
        const quint32 type = cursor.u32();
        if (size == 1)
            size = cursor.read(8);
        else if (size == 0)
            size = quint64(end - begin);
        if (cursor.failed() || size < quint64(cursor.position() - begin) || size > quint64(end - begin))
            return std::nullopt;
        boxes.push_back({type, cursor.position(), begin + qsizetype(size)});
        begin += qsizetype(size);
    }
    return boxes;
}

struct Extent {
    quint64 offset = 0;
    quint64 length = 0;
};

struct ItemLocation {
    bool inFile = true; // construction method 0 and the file itself as data reference
    std::vector<Extent> extents;
};

struct Meta {
    quint32 primary = 0;
    std::map<quint32, quint32> types;                     // item -> item type
    std::map<quint32, ItemLocation> locations;            // item -> where its bytes are
    std::map<quint32, std::vector<quint32>> describes;    // `cdsc` references: item -> items it describes
    std::vector<Box> properties;                          // ipco, in order (index 1 first)
    std::map<quint32, std::vector<quint32>> associations; // item -> property indices, in order
};

bool readPitm(Cursor c, Meta &meta)
{
    const quint32 version = c.u8();
    c.read(3);
    meta.primary = version == 0 ? c.u16() : c.u32();
    return !c.failed();
}

bool readIinf(const QByteArray &bytes, Cursor c, Meta &meta)
{
    const quint32 version = c.u8();
    c.read(3);
    c.read(version == 0 ? 2 : 4); // entry count: the boxes below say it again
    if (c.failed())
        return false;
    const auto entries = childBoxes(bytes, c.position(), c.end());
    if (!entries)
        return false;
    for (const Box &entry : *entries) {
        if (entry.type != fourCC("infe"))
            continue;
        Cursor e(bytes, entry.payload, entry.end);
        const quint32 infeVersion = e.u8();
        e.read(3);
        if (infeVersion < 2)
            continue; // no item type in the first versions
        const quint32 item = infeVersion == 2 ? e.u16() : e.u32();
        e.u16(); // protection index
        const quint32 type = e.u32();
        if (e.failed())
            return false;
        meta.types[item] = type;
    }
    return true;
}

bool readIloc(Cursor c, Meta &meta)
{
    const quint32 version = c.u8();
    c.read(3);
    const quint32 sizes = c.u8();
    const int offsetSize = int(sizes >> 4), lengthSize = int(sizes & 15);
    const quint32 moreSizes = c.u8();
    const int baseOffsetSize = int(moreSizes >> 4);
    const int indexSize = version == 1 || version == 2 ? int(moreSizes & 15) : 0;
    const quint32 count = version < 2 ? c.u16() : c.u32();
    for (quint32 i = 0; i < count && !c.failed(); ++i) {
        const quint32 item = version < 2 ? c.u16() : c.u32();
        ItemLocation location;
        if (version == 1 || version == 2)
            location.inFile = (c.u16() & 15) == 0;
        location.inFile = c.u16() == 0 && location.inFile; // data reference 0: this file
        const quint64 base = c.read(baseOffsetSize);
        const quint32 extents = c.u16();
        for (quint32 k = 0; k < extents && !c.failed(); ++k) {
            c.read(indexSize);
            const quint64 offset = c.read(offsetSize);
            const quint64 length = c.read(lengthSize);
            if (offset > ~quint64(0) - base)
                return false;
            location.extents.push_back({base + offset, length});
        }
        meta.locations[item] = std::move(location);
    }
    return !c.failed();
}

bool readIref(const QByteArray &bytes, Cursor c, Meta &meta)
{
    const quint32 version = c.u8();
    c.read(3);
    if (c.failed())
        return false;
    const int idSize = version == 0 ? 2 : 4;
    const auto references = childBoxes(bytes, c.position(), c.end());
    if (!references)
        return false;
    for (const Box &reference : *references) {
        if (reference.type != fourCC("cdsc"))
            continue;
        Cursor r(bytes, reference.payload, reference.end);
        const quint32 from = quint32(r.read(idSize));
        const quint32 count = r.u16();
        for (quint32 k = 0; k < count && !r.failed(); ++k)
            meta.describes[from].push_back(quint32(r.read(idSize)));
        if (r.failed())
            return false;
    }
    return true;
}

bool readIprp(const QByteArray &bytes, const Box &iprp, Meta &meta)
{
    const auto children = childBoxes(bytes, iprp.payload, iprp.end);
    if (!children)
        return false;
    for (const Box &child : *children) {
        if (child.type == fourCC("ipco")) {
            const auto properties = childBoxes(bytes, child.payload, child.end);
            if (!properties)
                return false;
            meta.properties.insert(meta.properties.end(), properties->begin(), properties->end());
        } else if (child.type == fourCC("ipma")) {
            Cursor c(bytes, child.payload, child.end);
            const quint32 version = c.u8();
            const quint32 flags = quint32(c.read(3));
            const quint32 count = c.u32();
            for (quint32 i = 0; i < count && !c.failed(); ++i) {
                const quint32 item = version < 1 ? c.u16() : c.u32();
                const quint32 associations = c.u8();
                for (quint32 k = 0; k < associations && !c.failed(); ++k)
                    meta.associations[item].push_back((flags & 1) ? (c.u16() & 0x7fff) : (c.u8() & 0x7f));
            }
            if (c.failed())
                return false;
        }
    }
    return true;
}

std::optional<Meta> readMeta(const QByteArray &bytes)
{
    Cursor header(bytes, 0, bytes.size());
    header.u32(); // version and flags of the meta box
    if (header.failed())
        return std::nullopt;
    const auto children = childBoxes(bytes, header.position(), bytes.size());
    if (!children)
        return std::nullopt;
    Meta meta;
    for (const Box &box : *children) {
        const Cursor payload(bytes, box.payload, box.end);
        const bool read = box.type == fourCC("pitm")   ? readPitm(payload, meta)
                          : box.type == fourCC("iinf") ? readIinf(bytes, payload, meta)
                          : box.type == fourCC("iloc") ? readIloc(payload, meta)
                          : box.type == fourCC("iref") ? readIref(bytes, payload, meta)
                          : box.type == fourCC("iprp") ? readIprp(bytes, box, meta)
                                                       : true;
        if (!read)
            return std::nullopt;
    }
    return meta;
}

// The primary image's size after its transformations; none when it has a crop or no size. The
// properties apply in the order the item lists them, as libheif applies them: a rotation listed
// before the size box turns nothing (libheif's own encoder writes such files, with the size box
// already upright).
std::optional<QSize> uprightSize(const QByteArray &bytes, const Meta &meta)
{
    const auto associated = meta.associations.find(meta.primary);
    if (associated == meta.associations.end())
        return std::nullopt;
    std::optional<QSize> size;
    for (const quint32 index : associated->second) {
        if (index == 0 || index > meta.properties.size())
            continue; // 0: no property
        const Box &property = meta.properties[index - 1];
        Cursor c(bytes, property.payload, property.end);
        if (property.type == fourCC("ispe")) {
            c.u32(); // version and flags
            const quint32 width = c.u32(), height = c.u32();
            if (c.failed() || width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
                return std::nullopt;
            size = QSize(int(width), int(height));
        } else if (property.type == fourCC("irot")) {
            const quint32 angle = c.u8() & 3;
            if (c.failed())
                return std::nullopt;
            if (size && angle % 2 == 1)
                size->transpose();
        } else if (property.type == fourCC("clap")) {
            return std::nullopt;
        }
    }
    return size;
}

} // namespace

std::optional<HeifBoxHeader> readHeifBoxes(const ReadAt &read, quint64 fileSize)
{
    // The top-level boxes, by their headers alone, up to `meta` (the coded picture comes after it
    // in `mdat`, or is not read at all).
    QByteArray metaBytes;
    for (quint64 at = 0; at < fileSize;) {
        const QByteArray header = read(at, 16);
        Cursor c(header, 0, header.size());
        quint64 size = c.u32();
        const quint32 type = c.u32();
        if (size == 1)
            size = c.read(8);
        else if (size == 0)
            size = fileSize - at;
        const quint64 headerSize = quint64(c.position());
        if (c.failed() || size < headerSize || size > fileSize - at)
            return std::nullopt;
        if (type == fourCC("meta")) {
            if (size - headerSize > largestMetaBox)
                return std::nullopt;
            metaBytes = read(at + headerSize, size - headerSize);
            if (quint64(metaBytes.size()) != size - headerSize)
                return std::nullopt;
            break;
        }
        at += size;
    }
    const auto meta = metaBytes.isEmpty() ? std::nullopt : readMeta(metaBytes);
    if (!meta)
        return std::nullopt;
    const auto size = uprightSize(metaBytes, *meta);
    if (!size)
        return std::nullopt;

    HeifBoxHeader header;
    header.uprightSize = *size;
    // The EXIF item that describes the primary image, as libheif lists the image's metadata.
    for (const auto &[item, type] : meta->types) {
        if (type != fourCC("Exif"))
            continue;
        const auto described = meta->describes.find(item);
        if (described == meta->describes.end() ||
            std::find(described->second.begin(), described->second.end(), meta->primary) == described->second.end())
            continue;
        const auto location = meta->locations.find(item);
        if (location == meta->locations.end() || !location->second.inFile || location->second.extents.empty())
            return std::nullopt;
        for (const Extent &extent : location->second.extents) {
            if (extent.length == 0 || extent.offset > fileSize || extent.length > fileSize - extent.offset ||
                quint64(header.exifItem.size()) + extent.length > largestExifItem)
                return std::nullopt;
            const QByteArray bytes = read(extent.offset, extent.length);
            if (quint64(bytes.size()) != extent.length)
                return std::nullopt;
            header.exifItem += bytes;
        }
        break;
    }
    return header;
}

bool looksLikeHeif(const QByteArray &bytes)
{
    if (bytes.size() < 16 || bytes.mid(4, 4) != "ftyp")
        return false;
    static const char *const brands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                         "heis", "mif1", "msf1", "avif", "avis"};
    const qsizetype boxSize =
        qsizetype(quint8(bytes[0])) << 24 | quint8(bytes[1]) << 16 | quint8(bytes[2]) << 8 | quint8(bytes[3]);
    const qsizetype end = std::min(bytes.size(), std::max<qsizetype>(boxSize, 16));
    for (qsizetype at = 8; at + 4 <= end; at += 4) {
        if (at == 12) // the minor version
            continue;
        const QByteArray brand = bytes.mid(at, 4);
        for (const char *known : brands) {
            if (brand == known)
                return true;
        }
    }
    return false;
}

} // namespace vistrel
