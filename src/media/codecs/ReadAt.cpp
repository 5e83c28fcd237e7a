#include "media/codecs/ReadAt.h"

#include <cerrno>
#include <unistd.h>

namespace vistrel {

ReadAt readAtMemory(std::string_view bytes)
{
    return [bytes](std::uint64_t offset, std::uint64_t length) {
        return std::string(clampedSlice(bytes, offset, length));
    };
}

std::string readAtFile(int fd, std::uint64_t offset, std::uint64_t length)
{
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + filled, bytes.size() - filled, off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += std::size_t(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace vistrel
