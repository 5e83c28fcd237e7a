#pragma once

#include "media/codecs/ReadAt.h"

#include <cstdint>
#include <string>

namespace vistrel {

// Reads a file through a small window, so that following many small chunks or segments one
// header after the other costs few reads.
class WindowedReader {
public:
    explicit WindowedReader(const ReadAt &read)
        : m_read(read)
    {
    }

    // LENGTH bytes at OFFSET, fewer at the end of the file.
    std::string bytesAt(std::uint64_t offset, std::uint64_t length)
    {
        if (offset >= m_windowAt && offset - m_windowAt + length <= m_window.size())
            return std::string(clampedSlice(m_window, offset - m_windowAt, length));
        if (length > windowBytes)
            return m_read(offset, length);
        m_windowAt = offset;
        m_window = m_read(offset, windowBytes);
        return std::string(clampedSlice(m_window, 0, length));
    }

private:
    static constexpr std::uint64_t windowBytes = 4096;

    const ReadAt &m_read;
    std::uint64_t m_windowAt = 0;
    std::string m_window;
};

} // namespace vistrel
