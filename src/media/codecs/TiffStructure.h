#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vistrel {

// Reads a TIFF structure (a TIFF file, or the EXIF block of a JPEG, PNG or WebP) from memory.
// Every read is bounds-checked: the bytes come from outside.
class TiffStructure {
public:
    // One directory entry: its tag, type, count and where its value (or the offset to it) lies.
    struct Entry {
        std::uint16_t tag = 0;
        std::uint16_t type = 0;
        std::uint32_t count = 0;
        std::int64_t valueAt = 0;
    };

    TiffStructure(const unsigned char *data, std::int64_t size)
        : m_data(data)
        , m_size(size)
    {
        if (m_size < 8)
            return;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_little = true;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_little = false;
        else
            return;
        m_valid = true;
    }

    // Directories without a TIFF header of their own (a maker note's), in the byte order given;
    // their offsets count from DATA.
    TiffStructure(const unsigned char *data, std::int64_t size, bool littleEndian)
        : m_data(data)
        , m_size(size)
        , m_little(littleEndian)
        , m_valid(true)
    {
    }

    // Whether the bytes start with a byte-order mark; magic() then tells the variant (42 for TIFF).
    bool isValid() const { return m_valid; }
    std::uint16_t magic() const { return m_valid ? u16(2) : 0; }
    std::int64_t firstDirectory() const { return m_valid ? u32(4) : 0; }

    bool has(std::int64_t offset, std::int64_t length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    std::uint16_t u16(std::int64_t at) const
    {
        if (!has(at, 2))
            return 0;
        return m_little ? std::uint16_t(m_data[at] | m_data[at + 1] << 8)
                        : std::uint16_t(m_data[at] << 8 | m_data[at + 1]);
    }
    std::uint32_t u32(std::int64_t at) const
    {
        if (!has(at, 4))
            return 0;
        const std::uint32_t a = m_data[at], b = m_data[at + 1], c = m_data[at + 2], d = m_data[at + 3];
        return m_little ? (a | b << 8 | c << 16 | d << 24) : (a << 24 | b << 16 | c << 8 | d);
    }

    // How many entries the directory at `offset` holds, as far as they lie inside the bytes.
    int entryCount(std::int64_t directory) const
    {
        if (!has(directory, 2))
            return 0;
        const std::int64_t fit = (m_size - directory - 2) / 12;
        return int(std::min<std::int64_t>(u16(directory), fit));
    }
    Entry entry(std::int64_t directory, int index) const
    {
        const std::int64_t at = directory + 2 + std::int64_t(index) * 12;
        return {u16(at), u16(at + 2), u32(at + 4), at + 8};
    }
    std::optional<Entry> find(std::int64_t directory, std::uint16_t tag) const
    {
        for (int i = 0, n = entryCount(directory); i < n; ++i) {
            const Entry e = entry(directory, i);
            if (e.tag == tag)
                return e;
        }
        return std::nullopt;
    }
    // The offset of the directory after this one (0 for none).
    std::int64_t nextDirectory(std::int64_t directory) const
    {
        return has(directory, 2) ? u32(directory + 2 + std::int64_t(u16(directory)) * 12) : 0;
    }

    // The first value of a SHORT or LONG entry.
    std::optional<std::uint32_t> number(const Entry &e) const
    {
        if (e.count < 1)
            return std::nullopt;
        if (e.type == 3) // SHORT
            return u16(e.valueAt);
        if (e.type == 4 || e.type == 13) // LONG, IFD
            return u32(e.valueAt);
        return std::nullopt;
    }
    // Where the values of an entry lie: in the entry itself when they fit in four bytes.
    std::int64_t valuesAt(const Entry &e, int valueSize) const
    {
        return std::int64_t(e.count) * valueSize <= 4 ? e.valueAt : std::int64_t(u32(e.valueAt));
    }

private:
    const unsigned char *m_data;
    std::int64_t m_size;
    bool m_little = true;
    bool m_valid = false;
};

} // namespace vistrel
