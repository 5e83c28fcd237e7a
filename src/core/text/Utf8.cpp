/*
 * Decodes UTF-8 one sequence at a time and uses that decoder to find a clean cut point. A length
 * of 0 is the sole failure signal, because the returned value 0 also stands for a valid NUL byte.
 */
#include "core/text/Utf8.h"

#include <cstdint>

namespace vistrel {

// The lead byte is read unchecked, so i must be below text.size().
char32_t decodeUtf8At(std::string_view text, std::size_t i, std::size_t &length)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    length = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    std::size_t count;
    char32_t value;
    // Smallest value that needs this many bytes; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        count = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + count > text.size())
        return 0;
    for (std::size_t k = 1; k < count; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    length = count;
    return value;
}

std::size_t utf8PrefixLength(std::string_view text, std::size_t maximum)
{
    if (text.size() <= maximum)
        return text.size();
    // Back to the start of the sequence the cut falls in (at most three continuation bytes back);
    // that sequence is left out unless it ends at the cut.
    std::size_t start = maximum;
    while (start > 0 && maximum - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    // For 61 E2 82 AC cut at 3, start is 1 and 1 + 3 passes the cut, so 1 is returned.
    std::size_t length = 0;
    decodeUtf8At(text, start, length);
    return length != 0 && start + length <= maximum ? start + length : start;
}

} // namespace vistrel
