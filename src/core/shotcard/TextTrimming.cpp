/*
 * Trims, lower-cases and cleans byte strings that may hold broken UTF-8. The Unicode-aware
 * functions walk the text by code point through decodeUtf8At, taking a length of 0 as an invalid
 * byte; loops that go on past such a byte step by one so that they still advance. Each string
 * function returns a new string.
 */
#include "core/shotcard/TextTrimming.h"

#include "core/text/Utf8.h"

#include <algorithm>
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

} // namespace

std::string trimWhitespaceAndNewlines(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t length;
        const char32_t c = decodeUtf8At(text, begin, length);
        if (length == 0 || !isWhitespaceOrNewline(c))
            break;
        begin += length;
    }
    // End just after the last code point that is not white space (an invalid byte counts as text).
    std::size_t end = begin;
    // Scans the whole rest forwards, since a code point is decoded from its first byte. Blanks
    // inside the text survive because a later non-blank moves end past them: " a b " gives begin 1
    // and end 4, so "a b". All-blank text leaves end at begin and gives an empty string.
    std::size_t i = begin;
    while (i < text.size()) {
        std::size_t length;
        const char32_t c = decodeUtf8At(text, i, length);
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
        // An explicit range keeps the locale out, and bytes of multi-byte characters never fall
        // inside it.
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
        decodeUtf8At(bytes, i, length);
        if (length == 0) {
            // U+FFFD in UTF-8, added once per skipped byte, so the result can outgrow the reserved
            // size.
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
        const char32_t c = decodeUtf8At(bytes, i, length);
        if (length != 0 && !isControlCharacter(c)) {
            result.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // A valid control character can take several bytes and each is escaped: U+0085 is stored
        // as C2 85 and becomes \xC2\x85. The max gives an invalid byte, whose length is 0, one
        // pass.
        for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes[i]);
            result += "\\x";
            result += hex[byte >> 4];
            result += hex[byte & 0xF];
        }
    }
    return result;
}

bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

} // namespace vistrel
