#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace vistrel {

// Reads a TIFF structure (a TIFF file, or the EXIF block of a JPEG, PNG or WebP) from memory.
// Every read is bounds-checked: the bytes come from outside.
class TiffStructure {
public:
    // One directory entry: its tag, type, count and where its value (or the offset to it) lies.
    struct Entry {
        quint16 tag = 0;
        quint16 type = 0;
        quint32 count = 0;
        qint64 valueAt = 0;
    };

    TiffStructure(const uchar *data, qint64 size)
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

    // Whether the bytes start with a byte-order mark; magic() then tells the variant (42 for TIFF).
    bool isValid() const { return m_valid; }
    quint16 magic() const { return m_valid ? u16(2) : 0; }
    qint64 firstDirectory() const { return m_valid ? u32(4) : 0; }

    bool has(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    quint16 u16(qint64 at) const
    {
        if (!has(at, 2))
            return 0;
        return m_little ? quint16(m_data[at] | m_data[at + 1] << 8) : quint16(m_data[at] << 8 | m_data[at + 1]);
    }
    quint32 u32(qint64 at) const
    {
        if (!has(at, 4))
            return 0;
        const quint32 a = m_data[at], b = m_data[at + 1], c = m_data[at + 2], d = m_data[at + 3];
        return m_little ? (a | b << 8 | c << 16 | d << 24) : (a << 24 | b << 16 | c << 8 | d);
    }

    // How many entries the directory at `offset` holds, as far as they lie inside the bytes.
    int entryCount(qint64 directory) const
    {
        if (!has(directory, 2))
            return 0;
        const qint64 fit = (m_size - directory - 2) / 12;
        return int(std::min<qint64>(u16(directory), fit));
    }
    Entry entry(qint64 directory, int index) const
    {
        const qint64 at = directory + 2 + qint64(index) * 12;
        return {u16(at), u16(at + 2), u32(at + 4), at + 8};
    }
    std::optional<Entry> find(qint64 directory, quint16 tag) const
    {
        for (int i = 0, n = entryCount(directory); i < n; ++i) {
            const Entry e = entry(directory, i);
            if (e.tag == tag)
                return e;
        }
        return std::nullopt;
    }
    // The offset of the directory after this one (0 for none).
    qint64 nextDirectory(qint64 directory) const
    {
        return has(directory, 2) ? u32(directory + 2 + qint64(u16(directory)) * 12) : 0;
    }

    // The first value of a SHORT or LONG entry.
    std::optional<quint32> number(const Entry &e) const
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
    qint64 valuesAt(const Entry &e, int valueSize) const
    {
        return qint64(e.count) * valueSize <= 4 ? e.valueAt : qint64(u32(e.valueAt));
    }

private:
    const uchar *m_data;
    qint64 m_size;
    bool m_little = true;
    bool m_valid = false;
};

} // namespace vistrel
