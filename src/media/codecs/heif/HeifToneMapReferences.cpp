/*
 * Cuts bytes out of the `iref` box and repairs what the cut displaces. The public function finds
 * the boxes, toneMapItems collects the item numbers to drop, shortenedIref builds the smaller box,
 * and the file is joined again around it. The meta box's size is then patched and moveLocations
 * rewrites the `iloc` offsets in place. Box positions are those of the input, so a box behind
 * `iref` must be shifted by the same number of bytes before it is used on the result. A step that
 * fails gives none, and the input is not altered.
 */
#include "media/codecs/heif/HeifToneMapReferences.h"

#include "media/codecs/heif/IsoBoxes.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace vistrel {
namespace {

using isobox::Box;
using isobox::childBoxes;
using isobox::Cursor;
using isobox::fourCC;

// Writes VALUE big-endian into SIZE bytes at AT.
void put(std::string &bytes, std::size_t at, int size, std::uint64_t value)
{
    // Works from the last byte backwards: 0x0102 in two bytes puts 02 at AT + 1, then 01 at AT.
    // Bits beyond SIZE bytes are dropped, and the bytes must already exist, since the string does
    // not grow.
    for (int i = size - 1; i >= 0; --i) {
        bytes[at + std::size_t(i)] = char(value & 0xff);
        value >>= 8;
    }
}

// Gives a copy of the first box of TYPE; later ones of that type are passed over.
std::optional<Box> find(const std::vector<Box> &boxes, std::uint32_t type)
{
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const Box &box) { return box.type == type; });
    return found == boxes.end() ? std::nullopt : std::optional<Box>(*found);
}

// The items of type `tmap` in an `iinf` box.
std::optional<std::set<std::uint32_t>> toneMapItems(std::string_view file, const Box &iinf)
{
    Cursor c(file, iinf.payload, iinf.end);
    const std::uint32_t version = c.u8();
    c.read(3);
    // The entry count, two bytes wide in version 0 and four otherwise, is skipped: the entries are
    // found by walking the boxes to the end of `iinf`.
    c.read(version == 0 ? 2 : 4);
    if (c.failed())
        return std::nullopt;
    const auto entries = childBoxes(file, c.position(), c.end());
    if (!entries)
        return std::nullopt;
    std::set<std::uint32_t> items;
    for (const Box &entry : *entries) {
        if (entry.type != fourCC("infe"))
            continue;
        Cursor e(file, entry.payload, entry.end);
        const std::uint32_t infeVersion = e.u8();
        e.read(3);
        if (infeVersion < 2)
            continue;
        // Version 2 has 16-bit item numbers, later ones 32-bit. The two bytes after the number are
        // read just to reach the type.
        const std::uint32_t item = infeVersion == 2 ? e.u16() : e.u32();
        e.u16();
        const std::uint32_t type = e.u32();
        if (e.failed())
            return std::nullopt;
        if (type == fourCC("tmap"))
            items.insert(item);
    }
    return items;
}

// The `iref` box written again without the tone-map items in its `auxl` and `cdsc` lists, and
// how many bytes shorter it is; none when it has none there.
std::optional<std::string> shortenedIref(std::string_view file, const Box &iref,
                                         const std::set<std::uint32_t> &toneMaps)
{
    // The new size goes into the 4-byte field at the start of the box, which does not hold the
    // size when the 64-bit form is used.
    if (iref.largeSize)
        return std::nullopt;
    Cursor c(file, iref.payload, iref.end);
    const std::uint32_t version = c.u8();
    c.read(3);
    if (c.failed())
        return std::nullopt;
    const int idSize = version == 0 ? 2 : 4;
    const auto references = childBoxes(file, c.position(), c.end());
    if (!references)
        return std::nullopt;
    // The size field copied here is still the old one; it is overwritten once the new length is
    // known.
    std::string written(file.substr(iref.begin, iref.payload + 4 - iref.begin)); // header, version, flags
    bool changed = false;
    for (const Box &reference : *references) {
        const bool linksToImages = reference.type == fourCC("auxl") || reference.type == fourCC("cdsc");
        Cursor r(file, reference.payload, reference.end);
        const std::uint64_t from = r.read(idSize);
        const std::uint32_t count = r.u16();
        std::vector<std::uint64_t> to;
        for (std::uint32_t i = 0; i < count && !r.failed(); ++i)
            to.push_back(r.read(idSize));
        // A damaged list fails the whole rewrite, even one of a type that would be copied
        // unchanged.
        if (r.failed() || reference.largeSize || reference.payload - reference.begin != 8)
            return std::nullopt;
        const std::size_t before = to.size();
        // With 7 a tone map, {1, 7} becomes {1}, while {7} and {7, 7} stay, so no list is emptied
        // by the filter.
        if (linksToImages && to.size() > 1) {
            // Only the links to the tone-map item go; a list of nothing but it stays as it is.
            std::vector<std::uint64_t> kept;
            std::copy_if(to.begin(), to.end(), std::back_inserter(kept),
                         [&](std::uint64_t id) { return !toneMaps.count(std::uint32_t(id)); });
            if (!kept.empty())
                to = std::move(kept);
        }
        if (to.size() == before) {
            written.append(file.substr(reference.begin, reference.end - reference.begin));
            continue;
        }
        changed = true;
        // Header, FROM, a 2-byte count, then the targets: with 2-byte item numbers, going from two
        // targets to one shrinks the box from 16 to 14 bytes.
        std::string box(8 + std::size_t(idSize) + 2 + to.size() * std::size_t(idSize), '\0');
        put(box, 0, 4, box.size());
        put(box, 4, 4, reference.type);
        put(box, 8, idSize, from);
        put(box, 8 + std::size_t(idSize), 2, to.size());
        for (std::size_t i = 0; i < to.size(); ++i)
            put(box, 10 + std::size_t(idSize) * (i + 1), idSize, to[i]);
        // Whatever followed the list in the old box (nothing in a valid file) is not kept.
        written += box;
    }
    if (!changed)
        return std::nullopt;
    put(written, 0, 4, written.size());
    return written;
}

// Moves every item extent that `iloc` places in the file at or after FROM by DELTA bytes back.
bool moveLocations(std::string &file, const Box &iloc, std::size_t from, std::uint64_t delta)
{
    // The cursor looks into the same string that put writes to. That works because put never
    // changes its length, and each field is read before it is overwritten.
    Cursor c(file, iloc.payload, iloc.end);
    const std::uint32_t version = c.u8();
    c.read(3);
    const std::uint32_t sizes = c.u8();
    // Each half of these bytes is a field width: 0x44 means 4-byte offsets and 4-byte lengths. A
    // width of 0 reads as the value 0 and takes no room.
    const int offsetSize = int(sizes >> 4);
    const int lengthSize = int(sizes & 15);
    const std::uint32_t moreSizes = c.u8();
    const int baseOffsetSize = int(moreSizes >> 4);
    const int indexSize = version == 1 || version == 2 ? int(moreSizes & 15) : 0;
    const std::uint32_t count = version < 2 ? c.u16() : c.u32();
    for (std::uint32_t i = 0; i < count && !c.failed(); ++i) {
        c.read(version < 2 ? 2 : 4);
        const std::uint32_t method = version == 1 || version == 2 ? c.u16() & 15 : 0;
        // The data reference must be read first: with the operands swapped, a nonzero method would
        // skip the read and put the later fields two bytes out.
        const bool inFile = c.u16() == 0 && method == 0;
        const std::size_t baseAt = c.position();
        const std::uint64_t base = c.read(baseOffsetSize);
        const std::uint32_t extents = c.u16();
        // A base offset at or after the cut moves all of the item's extents with it.
        const bool baseMoves = inFile && baseOffsetSize > 0 && base >= from;
        // This cannot fall below zero: FROM is the old end of `iref`, and DELTA is less than that
        // box's length.
        if (baseMoves)
            put(file, baseAt, baseOffsetSize, base - delta);
        for (std::uint32_t k = 0; k < extents && !c.failed(); ++k) {
            c.read(indexSize);
            const std::size_t offsetAt = c.position();
            const std::uint64_t offset = c.read(offsetSize);
            c.read(lengthSize);
            if (inFile && !baseMoves && offsetSize > 0 && base + offset >= from) {
                // With base 900, FROM 920 and DELTA 60, an offset of 50 points behind the cut but
                // cannot be lowered by 60. The base stays as it is, since it lies before the cut.
                if (offset < delta)
                    return false;
                put(file, offsetAt, offsetSize, offset - delta);
            }
        }
    }
    return !c.failed();
}

} // namespace

std::optional<std::string> heifWithoutToneMapReferences(std::string_view file)
{
    const auto top = childBoxes(file, 0, file.size());
    if (!top)
        return std::nullopt;
    const auto meta = find(*top, fourCC("meta"));
    if (!meta || meta->largeSize)
        return std::nullopt;
    // A meta box too short for these four bytes yields an empty list, and the search for the three
    // boxes then fails.
    const auto inside = childBoxes(file, meta->payload + 4, meta->end); // after the version and flags
    if (!inside)
        return std::nullopt;
    const auto iinf = find(*inside, fourCC("iinf"));
    const auto iref = find(*inside, fourCC("iref"));
    const auto iloc = find(*inside, fourCC("iloc"));
    if (!iinf || !iref || !iloc)
        return std::nullopt;
    const auto toneMaps = toneMapItems(file, *iinf);
    if (!toneMaps || toneMaps->empty())
        return std::nullopt;
    const auto written = shortenedIref(file, *iref, *toneMaps);
    if (!written)
        return std::nullopt;
    // Above zero, as shortenedIref gives a box back only when at least one list lost a target.
    const std::size_t delta = (iref->end - iref->begin) - written->size();

    std::string result;
    result.reserve(file.size() - delta);
    result.append(file.substr(0, iref->begin));
    result.append(*written);
    result.append(file.substr(iref->end));
    put(result, meta->begin, 4, (meta->end - meta->begin) - delta);
    // The `iloc` box's own place, in the new bytes.
    Box movedIloc = *iloc;
    // An `iloc` in front of `iref` keeps its place, though its offsets may still need changing.
    if (iloc->begin > iref->begin) {
        movedIloc.begin -= delta;
        movedIloc.payload -= delta;
        movedIloc.end -= delta;
    }
    // FROM is the old end of `iref`, because the offsets stored in `iloc` still count in the old
    // file.
    if (!moveLocations(result, movedIloc, iref->end, delta))
        return std::nullopt;
    return result;
}

} // namespace vistrel
