#pragma once

#include <cstddef>
#include <string_view>

namespace vistrel {

// The code point of the UTF-8 sequence at position i, and its length in bytes. A length of 0 means
// the byte at i starts no valid sequence: a stray continuation byte, an overlong form, a surrogate,
// a value beyond U+10FFFF or a sequence cut short.
char32_t decodeUtf8At(std::string_view text, std::size_t i, std::size_t &length);

// The length of the longest start of TEXT of at most MAXIMUM bytes that does not end inside a
// UTF-8 sequence, for cutting text short without leaving half a character.
std::size_t utf8PrefixLength(std::string_view text, std::size_t maximum);

} // namespace vistrel
