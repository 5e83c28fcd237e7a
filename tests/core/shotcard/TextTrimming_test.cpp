#include "core/shotcard/TextTrimming.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(TextTrimming, InvalidBytesAreReplacedAndControlsEscaped)
{
    struct Case {
        std::string bytes;
        std::string sanitized;
        std::string printable;
    };
    const Case cases[] = {
        {"caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},                   // valid UTF-8 kept
        {"caf\xE9.jpg", "caf\xEF\xBF\xBD.jpg", "caf\\xE9.jpg"},                      // a Latin-1 byte
        {"\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7", "\xF0\x9F\x93\xB7"},                // four bytes
        {"\xF0\x9F\x93", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\\xF0\\x9F\\x93"}, // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\\xC0\\xAF"},                      // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\\xED\\xA0\\x80"}, // a surrogate
        {std::string("a\0b", 3), "ab", "a\\x00b"},                                   // NUL: text drops it
        // What retitles or clears a terminal, or forges a line: escape sequences, BEL, CR, LF,
        // backspace, DEL and C1's CSI (U+009B) are shown as their bytes; text keeps them.
        {"Evil\x1B]0;pwned\x07", "Evil\x1B]0;pwned\x07", "Evil\\x1B]0;pwned\\x07"},
        {"a\r\nb\b\x7F\t", "a\r\nb\b\x7F\t", "a\\x0D\\x0Ab\\x08\\x7F\\x09"},
        {"\xC2\x9B"
         "2J \xC2\xA0",
         "\xC2\x9B"
         "2J \xC2\xA0",
         "\\xC2\\x9B2J \xC2\xA0"}, // no-break space is text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printable);
        EXPECT_EQ(sanitizedUtf8(c.bytes), c.sanitized);
        EXPECT_EQ(printableBytes(c.bytes), c.printable);
    }
}

} // namespace
} // namespace vistrel
