/*
 * Turns the bytes of an MPF index into pictures with offsets counted from the start of the file.
 * The entry table is found through the first TIFF directory and checked to lie whole within the
 * bytes, so the loop can read entries without checks of its own. A failure gives an empty list and
 * a reason.
 */
#include "media/hdr/MultiPictureIndex.h"

#include "media/codecs/TiffStructure.h"

namespace vistrel {

namespace {

constexpr std::uint16_t multiPictureEntriesTag = 0xB002;
constexpr std::uint16_t multiPictureUndefinedType = 7;
constexpr std::int64_t multiPictureEntrySize = 16;

MultiPictureIndex unreadableIndex(const char *problem)
{
    MultiPictureIndex index;
    index.problem = problem;
    return index;
}

} // namespace

MultiPictureIndex readMultiPictureIndex(std::string_view bytes, std::uint64_t tiffAt)
{
    const TiffStructure tiff(reinterpret_cast<const unsigned char *>(bytes.data()), std::int64_t(bytes.size()));
    if (!tiff.isValid() || tiff.magic() != 42)
        return unreadableIndex("the MPF index has no TIFF header");
    const std::optional<TiffStructure::Entry> entries = tiff.find(tiff.firstDirectory(), multiPictureEntriesTag);
    // Two entries take 32 bytes, so a count of 16 is turned down, and so is 40, which is no whole
    // number of entries.
    if (!entries || entries->type != multiPictureUndefinedType || entries->count < 2 * multiPictureEntrySize ||
        entries->count % multiPictureEntrySize != 0)
        return unreadableIndex("the MPF index lists no second picture");
    const std::int64_t at = tiff.valuesAt(*entries, 1);
    if (!tiff.has(at, entries->count))
        return unreadableIndex("the MPF index runs past its segment");
    MultiPictureIndex index;
    // A table of 100 entries gives its first 64 pictures, with no problem set.
    const std::int64_t count = std::min<std::int64_t>(entries->count / multiPictureEntrySize, multiPictureLimit);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t entry = at + i * multiPictureEntrySize;
        const std::uint32_t offset = tiff.u32(entry + 8);
        // The first picture starts the file; the others count from the TIFF header.
        index.pictures.push_back({tiff.u32(entry), i == 0 ? 0 : tiffAt + offset, tiff.u32(entry + 4)});
    }
    return index;
}

} // namespace vistrel
