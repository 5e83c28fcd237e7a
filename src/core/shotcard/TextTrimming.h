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

// A file name's bytes as text to show in a message: valid UTF-8 as it is, each byte that is not
// as \xHH.
std::string printableBytes(std::string_view bytes);

} // namespace vistrel
