/*
 * Reads the item tables of a HEIF file without decoding any picture. The top-level boxes are
 * walked by their headers until the meta box is found, its payload is loaded once, and each known
 * child box fills its own maps in one HeifMeta. Box positions count from the start of that
 * payload, while extents in the file count from the start of the file. The lookups join the tables
 * afterwards, so the child boxes may come in any order.
 */
#include "media/codecs/heif/HeifMeta.h"

#include <algorithm>
#include <set>

namespace vistrel {

namespace {

// 16 MiB, the most that is read into memory for one meta box whatever size its header claims.
constexpr std::uint64_t largestMetaBox = 16u << 20;

using isobox::Box;
using isobox::childBoxes;
using isobox::Cursor;
using isobox::fourCC;

// The item ID takes two bytes in version 0 and four in later ones; the three bytes skipped between
// are flags.
bool readPitm(Cursor c, HeifMeta &meta)
{
    const std::uint32_t version = c.u8();
    c.read(3);
    meta.primary = version == 0 ? c.u16() : c.u32();
    return !c.failed();
}

// Records each item's type and the position of its hidden flag. An item listed twice keeps the
// later entry, and one truncated entry of a typed version fails the whole box.
bool readIinf(std::string_view bytes, Cursor c, HeifMeta &meta)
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
        // One version byte and three flag bytes open the payload: with a payload at 100 this is
        // byte 103. It is a position in the meta payload, not in the file.
        const std::size_t lastFlagByte = entry.payload + 3; // bit 0: the item is hidden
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
            // For "xmp", NUL, "application/rdf+xml", NUL, the name ends at 3 and the type is what
            // follows up to the next NUL. A missing last NUL leaves the rest as the type; a
            // missing first one records none.
            const std::size_t nameEnd = rest.find('\0');
            if (nameEnd != std::string_view::npos) {
                const std::string_view contentType = rest.substr(nameEnd + 1);
                meta.contentTypes[item] = std::string(contentType.substr(0, contentType.find('\0')));
            }
        }
    }
    return true;
}

// Field widths come from the box itself, so they must be read before any item. The loops also stop
// once the cursor has failed, so a huge count in a short box does not keep them running.
bool readIloc(Cursor c, HeifMeta &meta)
{
    const std::uint32_t version = c.u8();
    c.read(3);
    const std::uint32_t sizes = c.u8();
    // Each half of the byte is a width in bytes: 0x48 means offsets of 4 and lengths of 8.
    const int offsetSize = int(sizes >> 4), lengthSize = int(sizes & 15);
    const std::uint32_t moreSizes = c.u8();
    const int baseOffsetSize = int(moreSizes >> 4);
    // Only versions 1 and 2 have an index before each extent; in the others this half byte is
    // ignored.
    const int indexSize = version == 1 || version == 2 ? int(moreSizes & 15) : 0;
    const std::uint32_t count = version < 2 ? c.u16() : c.u32();
    for (std::uint32_t i = 0; i < count && !c.failed(); ++i) {
        const std::uint32_t item = version < 2 ? c.u16() : c.u32();
        HeifMeta::ItemLocation location;
        if (version == 1 || version == 2)
            location.method = int(c.u16() & 15);
        location.inFile = c.u16() == 0; // data reference 0: this file
        const std::uint64_t base = c.read(baseOffsetSize);
        const std::uint32_t extents = c.u16();
        for (std::uint32_t k = 0; k < extents && !c.failed(); ++k) {
            c.read(indexSize);
            const std::uint64_t offset = c.read(offsetSize);
            const std::uint64_t length = c.read(lengthSize);
            // Tested by subtraction, since the sum itself would wrap round and point to a wrong
            // but plausible place.
            if (offset > ~std::uint64_t(0) - base)
                return false;
            // Base and offset are joined here, so a base of 1000 and an offset of 24 are kept as
            // 1024.
            location.extents.push_back({base + offset, length});
        }
        meta.locations[item] = std::move(location);
    }
    return !c.failed();
}

// Keeps every intact list in file order and also sorts two kinds into maps of their own. Item IDs
// are two bytes wide in version 0 and four otherwise, for both ends of a reference.
bool readIref(std::string_view bytes, Cursor c, HeifMeta &meta)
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
        Cursor r(bytes, reference.payload, reference.end);
        HeifMeta::Reference list{reference.type, std::uint32_t(r.read(idSize)), {}};
        const std::uint32_t count = r.u16();
        // A grid's tiles are counted from the header, however many of them the box holds.
        if (reference.type == fourCC("dimg") && !r.failed())
            meta.derivedFrom[list.from] += count;
        for (std::uint32_t k = 0; k < count && !r.failed(); ++k)
            list.to.push_back(std::uint32_t(r.read(idSize)));
        if (r.failed()) {
            // A damaged `cdsc` list fails the whole box, unlike the other kinds.
            if (reference.type == fourCC("cdsc"))
                return false;
            continue; // a damaged list of another kind is left out
        }
        if (reference.type == fourCC("cdsc")) {
            // Several lists from one item are joined, not replaced.
            std::vector<std::uint32_t> &described = meta.describes[list.from];
            described.insert(described.end(), list.to.begin(), list.to.end());
        }
        meta.references.push_back(std::move(list));
    }
    return true;
}

// Collects the properties and, apart from them, the numbers by which items refer to them. The
// numbers are not checked here, as the properties may come later.
bool readIprp(std::string_view bytes, const Box &iprp, HeifMeta &meta)
{
    const auto children = childBoxes(bytes, iprp.payload, iprp.end);
    if (!children)
        return false;
    for (const Box &child : *children) {
        if (child.type == fourCC("ipco")) {
            const auto properties = childBoxes(bytes, child.payload, child.end);
            if (!properties)
                return false;
            // Properties of every type are kept, since leaving one out would shift the numbers of
            // those after it.
            meta.properties.insert(meta.properties.end(), properties->begin(), properties->end());
        } else if (child.type == fourCC("ipma")) {
            Cursor c(bytes, child.payload, child.end);
            const std::uint32_t version = c.u8();
            const std::uint32_t flags = std::uint32_t(c.read(3));
            const std::uint32_t count = c.u32();
            for (std::uint32_t i = 0; i < count && !c.failed(); ++i) {
                const std::uint32_t item = version < 1 ? c.u16() : c.u32();
                const std::uint32_t associations = c.u8();
                // The top bit marks a property as essential and is masked off: 0x83 in the short
                // form and 0x8003 in the long one both name property 3.
                for (std::uint32_t k = 0; k < associations && !c.failed(); ++k)
                    meta.associations[item].push_back((flags & 1) ? (c.u16() & 0x7fff) : (c.u8() & 0x7f));
            }
            if (c.failed())
                return false;
        }
    }
    return true;
}

bool readBoxes(HeifMeta &meta)
{
    const std::string_view bytes = meta.bytes;
    Cursor header(bytes, 0, bytes.size());
    header.u32(); // version and flags of the meta box
    if (header.failed())
        return false;
    const auto children = childBoxes(bytes, header.position(), bytes.size());
    if (!children)
        return false;
    for (const Box &box : *children) {
        const Cursor payload(bytes, box.payload, box.end);
        // A box of another type counts as read, so unknown boxes do not make the file unreadable;
        // a failure in a known one does.
        const bool read = box.type == fourCC("pitm")   ? readPitm(payload, meta)
                          : box.type == fourCC("iinf") ? readIinf(bytes, payload, meta)
                          : box.type == fourCC("iloc") ? readIloc(payload, meta)
                          : box.type == fourCC("iref") ? readIref(bytes, payload, meta)
                          : box.type == fourCC("iprp") ? readIprp(bytes, box, meta)
                                                       : true;
        if (!read)
            return false;
        // The first `idat` wins. Only its bounds are kept, and its data stays in the meta payload.
        if (box.type == fourCC("idat") && !meta.idat)
            meta.idat = box;
    }
    return true;
}

// The payload of the top-level `meta` box and where it begins, found by the boxes' headers alone (the
// coded picture comes after it in `mdat`, or is not read at all); false when there is none or it is
// damaged.
bool readMetaBox(const ReadAt &read, std::uint64_t fileSize, HeifMeta &meta)
{
    for (std::uint64_t at = 0; at < fileSize;) {
        // Sixteen bytes hold the longest header read here: a 4-byte size, a 4-byte type and an
        // 8-byte large size.
        const std::string header = read(at, 16);
        Cursor c(header, 0, header.size());
        std::uint64_t size = c.u32();
        const std::uint32_t type = c.u32();
        // A size of 1 means the real one follows in 8 bytes, and 0 means the box runs to the end
        // of the file.
        if (size == 1)
            size = c.read(8);
        else if (size == 0)
            size = fileSize - at;
        const std::uint64_t headerSize = std::uint64_t(c.position());
        // A box must at least cover its own header, so each step moves forward and the loop ends;
        // comparing with what is left of the file keeps the position from overflowing.
        if (c.failed() || size < headerSize || size > fileSize - at)
            return false;
        if (type == fourCC("meta")) {
            if (size - headerSize > largestMetaBox)
                return false;
            meta.bytes = read(at + headerSize, size - headerSize);
            meta.begin = at + headerSize;
            // A read that came back short counts as damage, since the boxes inside would be cut
            // off.
            return !meta.bytes.empty() && std::uint64_t(meta.bytes.size()) == size - headerSize;
        }
        at += size;
    }
    return false;
}

} // namespace

// Joins all matching lists in file order and keeps repeated items; an item without references
// gives an empty list.
std::vector<std::uint32_t> HeifMeta::referencedBy(std::uint32_t item, std::uint32_t type) const
{
    std::vector<std::uint32_t> found;
    for (const Reference &reference : references) {
        if (reference.type == type && reference.from == item)
            found.insert(found.end(), reference.to.begin(), reference.to.end());
    }
    return found;
}

// The reverse lookup: a list matches when ITEM is among its targets. The set keeps an item with
// several such lists from being named twice, while the result stays in file order.
std::vector<std::uint32_t> HeifMeta::referring(std::uint32_t item, std::uint32_t type) const
{
    std::vector<std::uint32_t> found;
    std::set<std::uint32_t> seen;
    for (const Reference &reference : references) {
        if (reference.type == type && std::find(reference.to.begin(), reference.to.end(), item) != reference.to.end() &&
            seen.insert(reference.from).second)
            found.push_back(reference.from);
    }
    return found;
}

std::vector<isobox::Box> HeifMeta::propertiesOf(std::uint32_t item) const
{
    std::vector<isobox::Box> found;
    const auto associated = associations.find(item);
    if (associated == associations.end())
        return found;
    for (const std::uint32_t index : associated->second) {
        // Numbers count from 1, so 1 is the first property at index 0. A number past the last
        // property is skipped like 0, without an error.
        if (index > 0 && index <= properties.size()) // 0: no property
            found.push_back(properties[index - 1]);
    }
    return found;
}

std::optional<HeifMeta> readHeifMeta(const ReadAt &read, std::uint64_t fileSize)
{
    HeifMeta meta;
    if (!readMetaBox(read, fileSize, meta) || !readBoxes(meta))
        return std::nullopt;
    return meta;
}

// Joins the item's extents in their listed order. It gives all of the item or nothing: one bad
// extent, a short read or a total over LIMIT discards what was gathered.
std::optional<std::string> heifItemBytes(const HeifMeta &meta, const ReadAt &read, std::uint64_t fileSize,
                                         std::uint32_t item, std::uint64_t limit)
{
    const auto location = meta.locations.find(item);
    // Method 0 counts offsets from the start of the file and method 1 from the start of the `idat`
    // payload; higher methods are refused.
    if (location == meta.locations.end() || !location->second.inFile || location->second.extents.empty() ||
        location->second.method > 1)
        return std::nullopt;
    const bool inIdat = location->second.method == 1;
    if (inIdat && !meta.idat)
        return std::nullopt;
    const std::uint64_t dataSize = inIdat ? std::uint64_t(meta.idat->end - meta.idat->payload) : fileSize;
    std::string bytes;
    for (const HeifMeta::Extent &extent : location->second.extents) {
        // The offset is tested first so that the subtraction cannot wrap: with 100 bytes of data,
        // offset 90 and length 20, 20 is more than the 10 left and is refused. The gathered bytes
        // never exceed LIMIT, so that subtraction holds too. An extent of length 0 is refused as
        // well.
        if (extent.length == 0 || extent.offset > dataSize || extent.length > dataSize - extent.offset ||
            extent.length > limit - std::uint64_t(bytes.size()))
            return std::nullopt;
        if (inIdat) {
            // Data in `idat` is already in memory with the meta payload, so the file is not read
            // again.
            bytes.append(meta.bytes, std::size_t(meta.idat->payload + extent.offset), std::size_t(extent.length));
            continue;
        }
        const std::string part = read(extent.offset, extent.length);
        if (std::uint64_t(part.size()) != extent.length)
            return std::nullopt;
        bytes += part;
    }
    return bytes;
}

} // namespace vistrel
