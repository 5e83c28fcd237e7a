#include "media/codecs/heif/HeifGridLayout.h"

#include "media/codecs/heif/HeifMeta.h"

#include <utility>

namespace vistrel {

namespace {

using heifmeta::Meta;
using isobox::Cursor;
using isobox::fourCC;

// The grid item's own bytes: a version, flags, the rows and columns less one, and the picture's size.
std::optional<std::string_view> gridData(std::string_view file, std::string_view metaBytes, const Meta &meta)
{
    const auto location = meta.locations.find(meta.primary);
    if (location == meta.locations.end() || location->second.extents.size() != 1)
        return std::nullopt;
    const heifmeta::Extent extent = location->second.extents.front();
    std::string_view source;
    if (location->second.inIdat && meta.idat)
        source = metaBytes.substr(meta.idat->payload, meta.idat->end - meta.idat->payload);
    else if (location->second.inFile)
        source = file;
    else
        return std::nullopt;
    if (extent.offset > source.size() || extent.length > source.size() - extent.offset)
        return std::nullopt;
    return source.substr(std::size_t(extent.offset), std::size_t(extent.length));
}

bool readTransforms(std::string_view metaBytes, const Meta &meta, HeifGridLayout &layout)
{
    const auto associated = meta.associations.find(meta.primary);
    if (associated == meta.associations.end())
        return true;
    bool turned = false, mirrored = false;
    for (const std::uint32_t index : associated->second) {
        if (index == 0 || index > meta.properties.size())
            continue;
        const isobox::Box &property = meta.properties[index - 1];
        Cursor c(metaBytes, property.payload, property.end);
        if (property.type == fourCC("irot")) {
            const int turns = int(c.u8() & 3);
            if (c.failed() || std::exchange(turned, true))
                return false;
            if (turns != 0)
                layout.transforms.push_back({HeifTransform::Rotation, turns, false});
        } else if (property.type == fourCC("imir")) {
            const bool leftRight = (c.u8() & 1) != 0;
            if (c.failed() || std::exchange(mirrored, true))
                return false;
            layout.transforms.push_back({HeifTransform::Mirror, 0, leftRight});
        } else if (property.type == fourCC("clap")) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<HeifGridLayout> heifGridLayout(std::string_view file)
{
    const heifmeta::MetaBoxBytes metaBox = heifmeta::metaBoxBytes(readAtMemory(file), file.size());
    const auto meta = metaBox.bytes.empty() ? std::nullopt : heifmeta::readMeta(metaBox.bytes);
    if (!meta)
        return std::nullopt;
    const auto type = meta->types.find(meta->primary);
    const auto tiles = meta->derivedItems.find(meta->primary);
    if (type == meta->types.end() || type->second != fourCC("grid") || tiles == meta->derivedItems.end())
        return std::nullopt;
    const auto data = gridData(file, metaBox.bytes, *meta);
    if (!data)
        return std::nullopt;
    Cursor c(*data, 0, data->size());
    c.u8(); // version
    const std::uint32_t flags = c.u8();
    HeifGridLayout layout;
    layout.rows = int(c.u8()) + 1;
    layout.columns = int(c.u8()) + 1;
    const int fieldSize = (flags & 1) ? 4 : 2;
    const std::uint64_t width = c.read(fieldSize), height = c.read(fieldSize);
    if (c.failed() || width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;
    layout.width = int(width);
    layout.height = int(height);
    layout.tiles = tiles->second;
    if (layout.tiles.size() != std::size_t(layout.rows) * std::size_t(layout.columns))
        return std::nullopt;
    for (const std::uint32_t tile : layout.tiles) {
        const auto tileType = meta->types.find(tile);
        const auto flag = meta->hiddenFlags.find(tile);
        if (tileType == meta->types.end() ||
            (tileType->second != fourCC("hvc1") && tileType->second != fourCC("av01")) ||
            flag == meta->hiddenFlags.end())
            return std::nullopt;
        layout.hiddenFlags.push_back(metaBox.begin + flag->second);
    }
    if (!readTransforms(metaBox.bytes, *meta, layout))
        return std::nullopt;
    return layout;
}

std::string withVisibleTiles(std::string_view file, const HeifGridLayout &layout)
{
    std::string visible(file);
    for (const std::uint64_t at : layout.hiddenFlags) {
        if (at < visible.size())
            visible[std::size_t(at)] = char(static_cast<unsigned char>(visible[std::size_t(at)]) & ~1u);
    }
    return visible;
}

} // namespace vistrel
