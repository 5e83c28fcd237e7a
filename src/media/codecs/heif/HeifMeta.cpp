#include "media/codecs/heif/HeifMeta.h"

#include <utility>

namespace vistrel::heifmeta {

namespace {

constexpr std::uint64_t largestMetaBox = 16u << 20;

using isobox::Box;
using isobox::childBoxes;
using isobox::Cursor;
using isobox::fourCC;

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
        const std::size_t lastFlagByte = entry.payload + 3;
        if (infeVersion < 2)
            continue; // no item type in the first versions
        const std::uint32_t item = infeVersion == 2 ? e.u16() : e.u32();
        e.u16(); // protection index
        const std::uint32_t type = e.u32();
        if (e.failed())
            return false;
        meta.types[item] = type;
        meta.hiddenFlags[item] = lastFlagByte;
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
        if (version == 1 || version == 2) {
            const std::uint32_t method = c.u16() & 15;
            location.inFile = method == 0;
            location.inIdat = method == 1;
        }
        const bool thisFile = c.u16() == 0; // data reference 0: this file
        location.inFile = location.inFile && thisFile;
        location.inIdat = location.inIdat && thisFile;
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
            const bool first = meta.derivedFrom.count(from) == 0;
            meta.derivedFrom[from] += count;
            if (!first)
                continue;
            std::vector<std::uint32_t> &items = meta.derivedItems[from];
            for (std::uint32_t k = 0; k < count && !r.failed(); ++k)
                items.push_back(std::uint32_t(r.read(idSize)));
            if (r.failed())
                return false;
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

} // namespace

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
        if (box.type == fourCC("idat"))
            meta.idat = box;
    }
    return meta;
}

MetaBoxBytes metaBoxBytes(const ReadAt &read, std::uint64_t fileSize)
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
            if (std::uint64_t(bytes.size()) != size - headerSize)
                return {};
            return {std::move(bytes), at + headerSize};
        }
        at += size;
    }
    return {};
}

} // namespace vistrel::heifmeta
