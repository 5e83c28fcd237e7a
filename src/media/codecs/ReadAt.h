#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vistrel {

// Reads LENGTH bytes at OFFSET; fewer at the end of the file, none on an error.
using ReadAt = std::function<std::string(std::uint64_t offset, std::uint64_t length)>;

// At most LENGTH of BYTES from OFFSET on: fewer at their end, none from past it. Never throws,
// however large OFFSET and LENGTH are, so that a hostile header's numbers can be passed as they are.
inline std::string_view clampedSlice(std::string_view bytes, std::uint64_t offset, std::uint64_t length)
{
    if (offset >= bytes.size())
        return {};
    return bytes.substr(static_cast<std::size_t>(offset),
                        static_cast<std::size_t>(std::min<std::uint64_t>(length, bytes.size() - offset)));
}

// Reads BYTES in memory as a file; they must outlive the ReadAt.
ReadAt readAtMemory(std::string_view bytes);

// Reads the open file FD with pread, leaving its position where it is.
std::string readAtFile(int fd, std::uint64_t offset, std::uint64_t length);

// Reads the open file FD so; it must stay open while the ReadAt is used.
ReadAt readAtDescriptor(int fd);

} // namespace vistrel
