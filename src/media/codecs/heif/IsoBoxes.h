#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vistrel::isobox {

// The boxes of ISO media files (HEIF, AVIF), read with distrust: every field is bounded by the box
// it lies in, and a size that overruns its parent fails the whole read.

constexpr std::uint32_t fourCC(const char (&text)[5])
{
    return (std::uint32_t(static_cast<unsigned char>(text[0])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(text[1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(text[2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(text[3]));
}

// Big-endian fields of a box's payload; reading past the end fails the cursor and gives 0.
class Cursor {
public:
    Cursor(std::string_view bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes)
        , at_(begin)
        , end_(end)
    {
    }

    std::uint64_t read(int size)
    {
        if (size < 0 || size > 8 || at_ > end_ || end_ - at_ < std::size_t(size)) {
            failed_ = true;
            at_ = end_;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += size;
        return value;
    }
    std::uint32_t u8() { return std::uint32_t(read(1)); }
    std::uint32_t u16() { return std::uint32_t(read(2)); }
    std::uint32_t u32() { return std::uint32_t(read(4)); }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ >= end_; }
    std::size_t position() const { return at_; }
    std::size_t end() const { return end_; }

private:
    std::string_view bytes_;
    std::size_t at_;
    std::size_t end_;
    bool failed_ = false;
};

struct Box {
    std::uint32_t type = 0;
    std::size_t begin = 0;   // where its size field is
    std::size_t payload = 0; // where the payload starts
    std::size_t end = 0;
    bool largeSize = false; // its size is the 64-bit field after the type
};

// The boxes one after the other inside [begin, end) of BYTES; none when one overruns it.
inline std::optional<std::vector<Box>> childBoxes(std::string_view bytes, std::size_t begin, std::size_t end)
{
    std::vector<Box> boxes;
    while (begin < end) {
        Cursor cursor(bytes, begin, end);
        std::uint64_t size = cursor.u32();
        const std::uint32_t type = cursor.u32();
        const bool large = size == 1;
        if (large)
            size = cursor.read(8);
        else if (size == 0)
            size = std::uint64_t(end - begin);
        if (cursor.failed() || size < std::uint64_t(cursor.position() - begin) || size > std::uint64_t(end - begin))
            return std::nullopt;
        boxes.push_back({type, begin, cursor.position(), begin + std::size_t(size), large});
        begin += std::size_t(size);
    }
    return boxes;
}

} // namespace vistrel::isobox
