#pragma once
// TIFF files written byte by byte in the tests: uncompressed 8-bit RGB pages, with whatever extra
// directory entries a case needs (a DNG version, a camera's make, a sensor's photometric value),
// several pages, a sub-directory, another magic number or a signature after the header, the way
// cameras' raw formats use the TIFF structure.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace vistrel::test {

struct TiffEntry {
    quint16 tag = 0;
    quint16 type = 0; // 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG
    QByteArray value; // the value's bytes, little-endian
    quint32 count = 0;

    static TiffEntry shorts(quint16 tag, const QList<quint16> &values)
    {
        QByteArray bytes;
        for (quint16 v : values)
            bytes.append(char(v & 0xFF)).append(char(v >> 8));
        return {tag, 3, bytes, quint32(values.size())};
    }
    static TiffEntry longs(quint16 tag, const QList<quint32> &values)
    {
        QByteArray bytes;
        for (quint32 v : values) {
            const quint32 little = qToLittleEndian(v);
            bytes.append(reinterpret_cast<const char *>(&little), 4);
        }
        return {tag, 4, bytes, quint32(values.size())};
    }
    static TiffEntry bytes(quint16 tag, const QByteArray &values) { return {tag, 1, values, quint32(values.size())}; }
    static TiffEntry ascii(quint16 tag, const QByteArray &text)
    {
        return {tag, 2, text + '\0', quint32(text.size() + 1)};
    }
};

struct TiffPage {
    QImage image;                 // stored as one strip of 8-bit RGB
    std::vector<TiffEntry> extra; // added to the page's directory, or replacing an entry of the same tag
};

struct TiffLayout {
    quint16 magic = 42;             // 42 for TIFF; cameras' variants use others
    QByteArray afterHeader;         // bytes right after the 8-byte header (a CR2's "CR" signature)
    std::vector<TiffPage> subPages; // pointed to from the first page's SubIFDs entry
};

// A little-endian TIFF whose main chain holds `pages` in order.
inline QByteArray writeTiff(const std::vector<TiffPage> &pages, const TiffLayout &layout = {})
{
    QByteArray out("II");
    const auto put16 = [](QByteArray &to, quint16 v) { to.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto put32 = [&](QByteArray &to, quint32 v) {
        put16(to, quint16(v & 0xFFFF));
        put16(to, quint16(v >> 16));
    };
    const auto set32 = [](QByteArray &to, qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            to[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    const auto pad = [](QByteArray &to) {
        if (to.size() % 2)
            to.append('\0');
    };
    put16(out, layout.magic);
    put32(out, 0); // the first directory, set below
    out.append(layout.afterHeader);
    pad(out);

    std::vector<TiffPage> all = pages;
    all.insert(all.end(), layout.subPages.begin(), layout.subPages.end());
    // Pixels and the values that do not fit in an entry go first, then every directory.
    std::vector<std::map<quint16, TiffEntry>> directories;
    std::vector<std::map<quint16, quint32>> outOfLine;
    for (std::size_t d = 0; d < all.size(); ++d) {
        const QImage rgb = all[d].image.convertToFormat(QImage::Format_RGB888);
        const quint32 pixelsAt = quint32(out.size());
        for (int y = 0; y < rgb.height(); ++y)
            out.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        pad(out);
        std::map<quint16, TiffEntry> entries;
        const auto add = [&](const TiffEntry &e) { entries[e.tag] = e; };
        add(TiffEntry::longs(256, {quint32(rgb.width())}));
        add(TiffEntry::longs(257, {quint32(rgb.height())}));
        add(TiffEntry::shorts(258, {8, 8, 8}));
        add(TiffEntry::shorts(259, {1}));
        add(TiffEntry::shorts(262, {2}));
        add(TiffEntry::longs(273, {pixelsAt}));
        add(TiffEntry::shorts(277, {3}));
        add(TiffEntry::longs(278, {quint32(rgb.height())}));
        add(TiffEntry::longs(279, {quint32(rgb.width() * rgb.height() * 3)}));
        add(TiffEntry::shorts(284, {1}));
        for (const TiffEntry &e : all[d].extra)
            add(e);
        if (d == 0 && !layout.subPages.empty())
            add(TiffEntry::longs(330, QList<quint32>(qsizetype(layout.subPages.size()), 0))); // set below
        std::map<quint16, quint32> placed;
        for (const auto &[tag, e] : entries) {
            if (e.value.size() > 4) {
                placed[tag] = quint32(out.size());
                out.append(e.value);
                pad(out);
            }
        }
        directories.push_back(std::move(entries));
        outOfLine.push_back(std::move(placed));
    }
    std::vector<quint32> directoryAt;
    quint32 at = quint32(out.size());
    for (const auto &entries : directories) {
        directoryAt.push_back(at);
        at += quint32(2 + 12 * entries.size() + 4);
    }
    if (!layout.subPages.empty()) {
        QByteArray offsets;
        for (std::size_t s = 0; s < layout.subPages.size(); ++s)
            put32(offsets, directoryAt[pages.size() + s]);
        auto &subIfds = directories[0][330];
        subIfds.value = offsets;
        if (offsets.size() > 4)
            out.replace(outOfLine[0][330], offsets.size(), offsets);
    }
    set32(out, 4, directoryAt[0]);
    for (std::size_t d = 0; d < directories.size(); ++d) {
        put16(out, quint16(directories[d].size()));
        for (const auto &[tag, e] : directories[d]) {
            put16(out, tag);
            put16(out, e.type);
            put32(out, e.count);
            if (e.value.size() > 4) {
                put32(out, outOfLine[d].at(tag));
            } else {
                out.append(e.value);
                out.append(QByteArray(4 - e.value.size(), '\0'));
            }
        }
        const bool chained = d + 1 < pages.size();
        put32(out, chained ? directoryAt[d + 1] : 0);
    }
    return out;
}

} // namespace vistrel::test
