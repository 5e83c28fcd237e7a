#include "media/codecs/heif/HeifBoxes.h"

#include "media/codecs/heif/HeifMeta.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vistrel {

namespace {

constexpr std::uint64_t largestExifItem = 64u << 20;

using heifmeta::Extent;
using heifmeta::Meta;
using heifmeta::metaBoxBytes;
using heifmeta::readMeta;
using isobox::Cursor;
using isobox::fourCC;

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
        const isobox::Box &property = meta.properties[index - 1];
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
    const std::string metaBytes = metaBoxBytes(read, fileSize).bytes;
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
    const std::string metaBytes = metaBoxBytes(read, fileSize).bytes;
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
    // The first 16 bytes are the box size, "ftyp", the major brand and the minor version.
    if (bytes.size() < 16 || bytes.substr(4, 4) != "ftyp")
        return false;
    static const char *const brands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                         "heis", "mif1", "msf1", "avif", "avis"};
    const auto byte = [bytes](std::size_t at) { return std::size_t(static_cast<unsigned char>(bytes[at])); };
    const std::size_t boxSize = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    // A box size below 16 still lets the major brand be checked, and one beyond the bytes at hand
    // stops at their end. A 24-byte box gives brands at 8, 16 and 20; one known brand among them
    // is enough.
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
