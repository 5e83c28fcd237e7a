#include "core/shotcard/TextTrimming.h"

#include <cstdint>

namespace vistrel {

namespace {

bool isWhitespaceOrNewline(char32_t c)
{
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
    }
}

// Decodes one code point at position i of valid-enough UTF-8; length 0 means an invalid byte.
char32_t decodeAt(std::string_view text, std::size_t i, std::size_t &length)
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
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    length = count;
    return value;
}

} // namespace

std::string trimWhitespaceAndNewlines(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length;
        const char32_t c = decodeAt(text, begin, length);
        if (length == 0 || !isWhitespaceOrNewline(c))
            break;
        begin += length;
    }
    // End just after the last code point that is not white space (an invalid byte counts as text).
    std::size_t end = begin;
    std::size_t i = begin;
    while (i < text.size()) {
        std::size_t length;
        const char32_t c = decodeAt(text, i, length);
        const bool blank = length != 0 && isWhitespaceOrNewline(c);
        i += length == 0 ? 1 : length;
        if (!blank)
            end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string trimSpacesAndTabs(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string asciiLowercased(std::string_view text)
{
    std::string result(text);
    for (char &c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::string sanitizedUtf8(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length;
        decodeAt(bytes, i, length);
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (!(length == 1 && bytes[i] == '\0'))
            result.append(bytes.substr(i, length));
        i += length;
    }
    return result;
}

std::string printableBytes(std::string_view bytes)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length;
        decodeAt(bytes, i, length);
        if (length == 0) {
            const auto byte = static_cast<std::uint8_t>(bytes[i]);
            result += "\\x";
            result += hex[byte >> 4];
            result += hex[byte & 0xF];
            ++i;
            continue;
        }
        result.append(bytes.substr(i, length));
        i += length;
    }
    return result;
}

} // namespace vistrel
