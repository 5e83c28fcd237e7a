/*
 * Gives parsers one way to ask for a byte range, from memory or from an open descriptor; a range
 * that runs past the end comes back shorter, so callers must compare sizes.
 */
#include "media/codecs/ReadAt.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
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
    // No more room than the file has from there: a length taken from a header may be anything.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_size < 0 || offset >= std::uint64_t(status.st_size))
        return {};
    // In a 100-byte file, offset 90 and length 50 leave 10 here; the check above keeps the
    // subtraction from wrapping.
    length = std::min(length, std::uint64_t(status.st_size) - offset);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t filled = 0;
    // pread may return less than asked, so it goes on from where it stopped; at an early end or an
    // error the bytes read so far are kept.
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

ReadAt readAtDescriptor(int fd)
{
    return [fd](std::uint64_t offset, std::uint64_t length) { return readAtFile(fd, offset, length); };
}

} // namespace vistrel
