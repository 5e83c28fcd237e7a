/*
 * Turns a HEIF file's meta box into the plan for decoding a grid tile by tile. The layout is
 * gathered from the primary item's type, its reference list, its own data bytes and its
 * properties, and is given only when all of them agree. The recorded flag positions then let a
 * copy of the file be made with the tiles visible, which needs the very bytes the layout was read
 * from.
 */
#include "media/codecs/heif/HeifGridLayout.h"

#include "media/codecs/heif/HeifMeta.h"

#include <utility>

namespace vistrel {

namespace {

using isobox::Cursor;
using isobox::fourCC;

// A grid item's own bytes are a version, flags, the rows and columns less one and the picture's
// size: a dozen bytes at most.
constexpr std::uint64_t largestGridData = 1024;

// The items the first `dimg` list of ITEM names, in order: the one libheif takes a grid's tiles from.
std::optional<std::vector<std::uint32_t>> firstDerivedItems(const HeifMeta &meta, std::uint32_t item)
{
    // An absent list gives no value, which is distinct from a list that is present but empty.
    for (const HeifMeta::Reference &reference : meta.references) {
        if (reference.type == fourCC("dimg") && reference.from == item)
            return reference.to;
    }
    return std::nullopt;
}

// Keeps the order in which the properties are associated with the primary item, since a turn
// followed by a mirror differs from the reverse.
bool readTransforms(const HeifMeta &meta, HeifGridLayout &layout)
{
    bool turned = false, mirrored = false;
    for (const isobox::Box &property : meta.propertiesOf(meta.primary)) {
        Cursor c(meta.bytes, property.payload, property.end);
        if (property.type == fourCC("irot")) {
            const int turns = int(c.u8() & 3);
            // exchange returns the earlier value: false for the first rotation, true for a second
            // one, which ends the reading.
            if (c.failed() || std::exchange(turned, true))
                return false;
            // A turn of 0 is dropped here because the decoder would take it for three turns.
            if (turns != 0)
                layout.transforms.push_back({false, turns});
        } else if (property.type == fourCC("imir")) {
            const int axis = int(c.u8() & 1);
            if (c.failed() || std::exchange(mirrored, true))
                return false;
            layout.transforms.push_back({true, axis});
        } else if (property.type == fourCC("clap")) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<HeifGridLayout> heifGridLayout(std::string_view file)
{
    const ReadAt read = readAtMemory(file);
    const auto meta = readHeifMeta(read, file.size());
    if (!meta)
        return std::nullopt;
    const auto type = meta->types.find(meta->primary);
    if (type == meta->types.end() || type->second != fourCC("grid"))
        return std::nullopt;
    auto tiles = firstDerivedItems(*meta, meta->primary);
    const auto data = heifItemBytes(*meta, read, file.size(), meta->primary, largestGridData);
    if (!tiles || !data)
        return std::nullopt;
    Cursor c(*data, 0, data->size());
    c.u8(); // version
    const std::uint32_t flags = c.u8();
    HeifGridLayout layout;
    // Counts are stored less one, so a byte of 7 means 8 rows and neither count can be 0.
    layout.rows = int(c.u8()) + 1;
    layout.columns = int(c.u8()) + 1;
    const int fieldSize = (flags & 1) ? 4 : 2;
    const std::uint64_t width = c.read(fieldSize), height = c.read(fieldSize);
    // Sizes may be 32 bits wide in the file but are kept as int, so larger values are refused
    // before the casts.
    if (c.failed() || width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;
    layout.width = int(width);
    layout.height = int(height);
    layout.tiles = std::move(*tiles);
    // The decoder indexes this list by row and column without a check of its own, so 6 rows of 8
    // need exactly 48 entries.
    if (layout.tiles.size() != std::size_t(layout.rows) * std::size_t(layout.columns))
        return std::nullopt;
    for (const std::uint32_t tile : layout.tiles) {
        const auto tileType = meta->types.find(tile);
        const auto flag = meta->hiddenFlags.find(tile);
        if (tileType == meta->types.end() ||
            (tileType->second != fourCC("hvc1") && tileType->second != fourCC("av01")) ||
            flag == meta->hiddenFlags.end())
            return std::nullopt;
        // The flag's position counts from the meta payload; with a payload beginning at 40,
        // position 100 is byte 140 of the file.
        layout.hiddenFlags.push_back(meta->begin + flag->second);
    }
    if (!readTransforms(*meta, layout))
        return std::nullopt;
    return layout;
}

std::string withVisibleTiles(std::string_view file, const HeifGridLayout &layout)
{
    // Only bit 0 of each flag byte is cleared, turning 1 into 0 and leaving other flags alone. The
    // length stays the same, so every offset stored in the file still holds.
    std::string visible(file);
    for (const std::uint64_t at : layout.hiddenFlags) {
        if (at < visible.size())
            visible[std::size_t(at)] = char(static_cast<unsigned char>(visible[std::size_t(at)]) & ~1u);
    }
    return visible;
}

} // namespace vistrel
