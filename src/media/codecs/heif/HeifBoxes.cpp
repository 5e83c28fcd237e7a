#include "media/codecs/heif/HeifBoxes.h"

#include "media/codecs/heif/IsoBoxes.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

namespace vistrel {

namespace {

constexpr std::uint64_t largestMetaBox = 16u << 20;
constexpr std::uint64_t largestExifItem = 64u << 20;

using isobox::Box;
using isobox::childBoxes;
using isobox::Cursor;
using isobox::fourCC;

struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct ItemLocation {
    bool inFile = true; // construction method 0 and the file itself as data reference
    std::vector<Extent> extents;
};

struct Meta {
    std::uint32_t primary = 0;
    std::map<std::uint32_t, std::uint32_t> types;                     // item -> item type
    std::map<std::uint32_t, std::string> contentTypes;                // `mime` item -> its MIME type
    std::map<std::uint32_t, ItemLocation> locations;                  // item -> where its bytes are
    std::map<std::uint32_t, std::vector<std::uint32_t>> describes;    // `cdsc` references: item -> items it describes
    std::map<std::uint32_t, std::uint64_t> derivedFrom;               // `dimg` references: item -> how many
    std::vector<Box> properties;                                      // ipco, in order (index 1 first)
    std::map<std::uint32_t, std::vector<std::uint32_t>> associations; // item -> property indices, in order
};

bool readPitm(Cursor c, Meta &meta)
{
    const std::uint32_t version = c.u8();
    c.read(3);
    meta.primary = version == 0 ? c.u16() : c.u32();
    return !c.failed();
}

bool readIinf(std::string_view bytes, Cursor c, Meta &meta)
{
    const std::uint32_t version = c.u8();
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
        const std::uint32_t infeVersion = e.u8();
        e.read(3);
        if (infeVersion < 2)
            continue; // no item type in the first versions
        const std::uint32_t item = infeVersion == 2 ? e.u16() : e.u32();
        e.u16(); // protection index
        const std::uint32_t type = e.u32();
        if (e.failed())
            return false;
        meta.types[item] = type;
        if (type == fourCC("mime")) { // the item's name, then its content type, each ended by a NUL
            const std::string_view rest = bytes.substr(e.position(), e.end() - e.position());
            const std::size_t nameEnd = rest.find('\0');
            if (nameEnd != std::string_view::npos) {
                const std::string_view contentType = rest.substr(nameEnd + 1);
                meta.contentTypes[item] = std::string(contentType.substr(0, contentType.find('\0')));
            }
        }
    }
    return true;
}

bool readIloc(Cursor c, Meta &meta)
{
    const std::uint32_t version = c.u8();
    c.read(3);
    const std::uint32_t sizes = c.u8();
    const int offsetSize = int(sizes >> 4), lengthSize = int(sizes & 15);
    const std::uint32_t moreSizes = c.u8();
    const int baseOffsetSize = int(moreSizes >> 4);
    const int indexSize = version == 1 || version == 2 ? int(moreSizes & 15) : 0;
    const std::uint32_t count = version < 2 ? c.u16() : c.u32();
    for (std::uint32_t i = 0; i < count && !c.failed(); ++i) {
        const std::uint32_t item = version < 2 ? c.u16() : c.u32();
        ItemLocation location;
        if (version == 1 || version == 2)
            location.inFile = (c.u16() & 15) == 0;
        location.inFile = c.u16() == 0 && location.inFile; // data reference 0: this file
        const std::uint64_t base = c.read(baseOffsetSize);
        const std::uint32_t extents = c.u16();
        for (std::uint32_t k = 0; k < extents && !c.failed(); ++k) {
            c.read(indexSize);
            const std::uint64_t offset = c.read(offsetSize);
            const std::uint64_t length = c.read(lengthSize);
            if (offset > ~std::uint64_t(0) - base)
                return false;
            location.extents.push_back({base + offset, length});
        }
        meta.locations[item] = std::move(location);
    }
    return !c.failed();
}

bool readIref(std::string_view bytes, Cursor c, Meta &meta)
{
    const std::uint32_t version = c.u8();
    c.read(3);
    if (c.failed())
        return false;
    const int idSize = version == 0 ? 2 : 4;
    const auto references = childBoxes(bytes, c.position(), c.end());
    if (!references)
        return false;
    for (const Box &reference : *references) {
        const bool describes = reference.type == fourCC("cdsc");
        if (!describes && reference.type != fourCC("dimg"))
            continue;
        Cursor r(bytes, reference.payload, reference.end);
        const std::uint32_t from = std::uint32_t(r.read(idSize));
        const std::uint32_t count = r.u16();
        if (!describes) {
            meta.derivedFrom[from] += count;
            continue;
        }
        for (std::uint32_t k = 0; k < count && !r.failed(); ++k)
            meta.describes[from].push_back(std::uint32_t(r.read(idSize)));
        if (r.failed())
            return false;
    }
    return true;
}

bool readIprp(std::string_view bytes, const Box &iprp, Meta &meta)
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
            const std::uint32_t version = c.u8();
            const std::uint32_t flags = std::uint32_t(c.read(3));
            const std::uint32_t count = c.u32();
            for (std::uint32_t i = 0; i < count && !c.failed(); ++i) {
                const std::uint32_t item = version < 1 ? c.u16() : c.u32();
                const std::uint32_t associations = c.u8();
                for (std::uint32_t k = 0; k < associations && !c.failed(); ++k)
                    meta.associations[item].push_back((flags & 1) ? (c.u16() & 0x7fff) : (c.u8() & 0x7f));
            }
            if (c.failed())
                return false;
        }
    }
    return true;
}

std::optional<Meta> readMeta(std::string_view bytes)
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
std::optional<PixelSize> uprightSize(std::string_view bytes, const Meta &meta)
{
    const auto associated = meta.associations.find(meta.primary);
    if (associated == meta.associations.end())
        return std::nullopt;
    std::optional<PixelSize> size;
    for (const std::uint32_t index : associated->second) {
        if (index == 0 || index > meta.properties.size())
            continue; // 0: no property
        const Box &property = meta.properties[index - 1];
        Cursor c(bytes, property.payload, property.end);
        if (property.type == fourCC("ispe")) {
            c.u32(); // version and flags
            const std::uint32_t width = c.u32(), height = c.u32();
            if (c.failed() || width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
                return std::nullopt;
            size = PixelSize{int(width), int(height)};
        } else if (property.type == fourCC("irot")) {
            const std::uint32_t angle = c.u8() & 3;
            if (c.failed())
                return std::nullopt;
            if (size && angle % 2 == 1)
                size = size->transposed();
        } else if (property.type == fourCC("clap")) {
            return std::nullopt;
        }
    }
    return size;
}

// The payload of the top-level `meta` box, found by the boxes' headers alone (the coded picture
// comes after it in `mdat`, or is not read at all); empty when there is none or it is damaged.
std::string metaBoxBytes(const ReadAt &read, std::uint64_t fileSize)
{
    for (std::uint64_t at = 0; at < fileSize;) {
        const std::string header = read(at, 16);
        Cursor c(header, 0, header.size());
        std::uint64_t size = c.u32();
        const std::uint32_t type = c.u32();
        if (size == 1)
            size = c.read(8);
        else if (size == 0)
            size = fileSize - at;
        const std::uint64_t headerSize = std::uint64_t(c.position());
        if (c.failed() || size < headerSize || size > fileSize - at)
            return {};
        if (type == fourCC("meta")) {
            if (size - headerSize > largestMetaBox)
                return {};
            std::string bytes = read(at + headerSize, size - headerSize);
            return std::uint64_t(bytes.size()) == size - headerSize ? bytes : std::string();
        }
        at += size;
    }
    return {};
}

// The bytes of the metadata item of that type (and, for `mime`, that content type) which describes
// the primary image, as libheif lists the image's metadata: empty when there is none, none when it
// lies elsewhere than in the file's own bytes or is damaged.
std::optional<std::string> describingItem(const Meta &meta, const ReadAt &read, std::uint64_t fileSize,
                                          std::uint32_t itemType, std::string_view contentType = {})
{
    for (const auto &[item, type] : meta.types) {
        if (type != itemType)
            continue;
        if (!contentType.empty()) {
            const auto found = meta.contentTypes.find(item);
            if (found == meta.contentTypes.end() || found->second != contentType)
                continue;
        }
        const auto described = meta.describes.find(item);
        if (described == meta.describes.end() ||
            std::find(described->second.begin(), described->second.end(), meta.primary) == described->second.end())
            continue;
        const auto location = meta.locations.find(item);
        if (location == meta.locations.end() || !location->second.inFile || location->second.extents.empty())
            return std::nullopt;
        std::string bytes;
        for (const Extent &extent : location->second.extents) {
            if (extent.length == 0 || extent.offset > fileSize || extent.length > fileSize - extent.offset ||
                std::uint64_t(bytes.size()) + extent.length > largestExifItem)
                return std::nullopt;
            const std::string part = read(extent.offset, extent.length);
            if (std::uint64_t(part.size()) != extent.length)
                return std::nullopt;
            bytes += part;
        }
        return bytes;
    }
    return std::string();
}

} // namespace

std::optional<HeifBoxHeader> readHeifBoxes(const ReadAt &read, std::uint64_t fileSize)
{
    const std::string metaBytes = metaBoxBytes(read, fileSize);
    const auto meta = metaBytes.empty() ? std::nullopt : readMeta(metaBytes);
    if (!meta)
        return std::nullopt;
    const auto size = uprightSize(metaBytes, *meta);
    if (!size)
        return std::nullopt;
    const auto exif = describingItem(*meta, read, fileSize, fourCC("Exif"));
    const auto xmp = describingItem(*meta, read, fileSize, fourCC("mime"), "application/rdf+xml");
    if (!exif || !xmp)
        return std::nullopt;
    return HeifBoxHeader{*size, *exif, *xmp};
}

std::optional<std::uint64_t> heifGridTiles(const ReadAt &read, std::uint64_t fileSize)
{
    const std::string metaBytes = metaBoxBytes(read, fileSize);
    const auto meta = metaBytes.empty() ? std::nullopt : readMeta(metaBytes);
    if (!meta)
        return std::nullopt;
    const auto type = meta->types.find(meta->primary);
    if (type == meta->types.end() || type->second != fourCC("grid"))
        return 0;
    const auto tiles = meta->derivedFrom.find(meta->primary);
    return tiles == meta->derivedFrom.end() ? 0 : tiles->second;
}

bool looksLikeHeif(std::string_view bytes)
{
    if (bytes.size() < 16 || bytes.substr(4, 4) != "ftyp")
        return false;
    static const char *const brands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                         "heis", "mif1", "msf1", "avif", "avis"};
    const auto byte = [bytes](std::size_t at) { return std::size_t(static_cast<unsigned char>(bytes[at])); };
    const std::size_t boxSize = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    const std::size_t end = std::min(bytes.size(), std::max<std::size_t>(boxSize, 16));
    for (std::size_t at = 8; at + 4 <= end; at += 4) {
        if (at == 12) // the minor version
            continue;
        const std::string_view brand = bytes.substr(at, 4);
        for (const char *known : brands) {
            if (brand == known)
                return true;
        }
    }
    return false;
}

} // namespace vistrel
