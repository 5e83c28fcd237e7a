/*
 * Turns the two numbers an iPhone stores in its maker note into a headroom in stops, and a
 * headroom into gain map metadata. The note is checked for its fixed prefix and byte order, then
 * read as a TIFF directory, and the two values go through the formula. A note that fails a check
 * gives no headroom.
 */
#include "media/hdr/AppleHeadroom.h"

#include "media/codecs/TiffStructure.h"

#include <cmath>
#include <cstring>

namespace vistrel {

namespace {

constexpr std::string_view appleNote{"Apple iOS\0", 10};
// The 10 identifier bytes and a 2-byte version put the byte order at 12 and the directory right
// after it at 14.
constexpr std::int64_t byteOrderAt = 12, directoryAt = 14;

// The first value of a numeric entry (a rational, signed or not, or a float or double).
std::optional<double> noteNumber(const TiffStructure &note, const TiffStructure::Entry &entry)
{
    if (entry.count < 1)
        return std::nullopt;
    double value = 0;
    switch (entry.type) {
    case 5:    // RATIONAL
    case 10: { // SRATIONAL
        const std::int64_t at = note.valuesAt(entry, 8);
        if (!note.has(at, 8))
            return std::nullopt;
        const std::uint32_t numerator = note.u32(at), denominator = note.u32(at + 4);
        // Type 10 reads the same 32 bits as two's complement: 0xFFFFFFFF over 2 is -0.5, where
        // type 5 would give about 2147483647.5.
        if (entry.type == 10) {
            if (std::int32_t(denominator) == 0)
                return std::nullopt;
            value = double(std::int32_t(numerator)) / double(std::int32_t(denominator));
        } else {
            if (denominator == 0)
                return std::nullopt;
            value = double(numerator) / double(denominator);
        }
        break;
    }
    case 11: { // FLOAT
        const std::int64_t at = note.valuesAt(entry, 4);
        if (!note.has(at, 4))
            return std::nullopt;
        const std::uint32_t bits = note.u32(at);
        float number = 0;
        static_assert(sizeof number == sizeof bits);
        std::memcpy(&number, &bits, sizeof number);
        value = number;
        break;
    }
    default: return std::nullopt;
    }
    // A float can hold an infinity or a NaN, which would pass through the formula into the
    // metadata.
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

// The two lines of each case nearly meet at 0.01: for tag33 = 1, tag48 = 0 gives 3.0 stops and
// 0.01 gives 2.3, against 2.29997 on the other line.
double appleHeadroomStops(double tag33, double tag48)
{
    if (tag33 < 1)
        return tag48 <= 0.01 ? 1.8 - 20 * tag48 : 1.601 - 0.101 * tag48;
    return tag48 <= 0.01 ? 3.0 - 70 * tag48 : 2.303 - 0.303 * tag48;
}

std::optional<double> appleMakerNoteHeadroomStops(std::string_view makerNote)
{
    // At least 16 bytes are needed, up to the directory's 2-byte entry count. This must come
    // before the substr at 12, which throws when the note is shorter than that.
    if (makerNote.substr(0, appleNote.size()) != appleNote || makerNote.size() < std::size_t(directoryAt + 2))
        return std::nullopt;
    const std::string_view order = makerNote.substr(std::size_t(byteOrderAt), 2);
    if (order != "MM" && order != "II")
        return std::nullopt;
    const TiffStructure note(reinterpret_cast<const unsigned char *>(makerNote.data()), std::int64_t(makerNote.size()),
                             order == "II");
    const auto tag33 = note.find(directoryAt, 33);
    const auto first = tag33 ? noteNumber(note, *tag33) : std::nullopt;
    if (!first)
        return std::nullopt;
    const auto tag48 = note.find(directoryAt, 48);
    const auto second = tag48 ? noteNumber(note, *tag48) : std::nullopt;
    return appleHeadroomStops(*first, second.value_or(0));
}

GainMapMetadata appleGainMapMetadata(double headroomStops)
{
    GainMapMetadata metadata;
    metadata.channelCount = 1;
    // All three channels are filled although the count is 1, as GainMapMetadata requires.
    for (GainMapChannel &channel : metadata.channel)
        channel = {0, headroomStops, 1, 0, 0};
    metadata.baseHeadroom = 0;
    metadata.alternateHeadroom = headroomStops;
    return metadata;
}

} // namespace vistrel
