/*
 * Looks up single tags in an EXIF block through TiffStructure. Both lookups drop the optional
 * prefix first, because the offsets in the block count from the TIFF header, then turn away a
 * structure whose magic is not 42. A step that fails ends in a neutral answer: 1 for the
 * orientation, an empty view for the maker note.
 */
#include "media/codecs/ExifBlock.h"

#include "media/codecs/TiffStructure.h"

namespace vistrel {

namespace {

constexpr std::uint16_t orientationTag = 0x0112, exifDirectoryTag = 0x8769, makerNoteTag = 0x927C;
constexpr std::uint16_t exifShortType = 3, exifUndefinedType = 7;

std::string_view withoutExifPrefix(std::string_view block)
{
    // The length 6 is spelled out because the literal holds two NULs, and a view made from the
    // bare literal would end at the first.
    if (block.substr(0, 6) == std::string_view("Exif\0\0", 6))
        block.remove_prefix(6);
    return block;
}

TiffStructure structureOf(std::string_view block)
{
    return TiffStructure(reinterpret_cast<const unsigned char *>(block.data()), std::int64_t(block.size()));
}

} // namespace

int exifTiffOrientation(std::string_view block)
{
    block = withoutExifPrefix(block);
    const TiffStructure tiff = structureOf(block);
    if (!tiff.isValid() || tiff.magic() != 42)
        return 1;
    const auto entry = tiff.find(tiff.firstDirectory(), orientationTag);
    const auto value = entry && entry->type == exifShortType ? tiff.number(*entry) : std::nullopt;
    return value && *value >= 1 && *value <= 8 ? int(*value) : 1;
}

std::string_view exifMakerNote(std::string_view block)
{
    block = withoutExifPrefix(block);
    const TiffStructure tiff = structureOf(block);
    if (!tiff.isValid() || tiff.magic() != 42)
        return {};
    const auto pointer = tiff.find(tiff.firstDirectory(), exifDirectoryTag);
    const auto directory = pointer ? tiff.number(*pointer) : std::nullopt;
    if (!directory)
        return {};
    const auto note = tiff.find(std::int64_t(*directory), makerNoteTag);
    if (!note || note->type != exifUndefinedType)
        return {};
    const std::int64_t at = tiff.valuesAt(*note, 1);
    if (!tiff.has(at, note->count))
        return {};
    // The view points into the caller's bytes, so it must not outlive them.
    return block.substr(std::size_t(at), note->count);
}

} // namespace vistrel
