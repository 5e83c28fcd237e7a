#pragma once

#include <string>
#include <string_view>

namespace vistrel {

// Removes leading and trailing white space and newlines, Unicode's set included (no-break space,
// the U+2000 spaces, line and paragraph separators, ...), from UTF-8 text.
std::string trimWhitespaceAndNewlines(std::string_view text);

// Removes leading and trailing spaces and tabs only.
std::string trimSpacesAndTabs(std::string_view text);

// ASCII lower case; other bytes are kept as they are.
std::string asciiLowercased(std::string_view text);

// Valid UTF-8 with every invalid byte sequence replaced by U+FFFD and NUL bytes dropped.
std::string sanitizedUtf8(std::string_view bytes);

// Text from a file or a file name as it may reach a terminal: valid UTF-8 as it is, and as \xHH
// each byte that is not and each byte of a control character (C0, DEL and C1: what moves the
// cursor, clears or retitles a terminal, or starts an escape sequence).
std::string printableBytes(std::string_view bytes);

// Whether the code point is a control character: C0 (NUL to U+001F), DEL or C1 (U+0080 to U+009F).
bool isControlCharacter(char32_t c);

} // namespace vistrel
