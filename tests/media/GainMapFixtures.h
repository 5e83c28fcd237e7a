#pragma once
// Gain-map photos made in the tests: JPEGs assembled as Ultra HDR, Adobe, ISO 21496-1 and Apple
// writers lay them out (a base JPEG with its XMP, ISO block and MPF index, the map's JPEG after it
// with its own), and the blocks themselves, written here byte by byte from the formats' layouts.

#include "HostileFixtures.h"
#include "MediaFixtures.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <optional>

namespace vistrel::test {

inline QByteArray jpegSegment(uchar marker, const QByteArray &payload)
{
    QByteArray segment("\xFF", 1);
    segment += char(marker);
    QByteArray length(2, '\0');
    putBigEndian(length, 0, quint32(payload.size() + 2), 2);
    return segment + length + payload;
}

// The JPEG with SEGMENTS right after its start marker.
inline QByteArray withSegmentsFirst(const QByteArray &jpeg, const QByteArray &segments)
{
    return jpeg.left(2) + segments + jpeg.mid(2);
}

inline QByteArray xmpSegment(const QByteArray &packet)
{
    return jpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

inline QByteArray xmpPacket(const QByteArray &namespaces, const QByteArray &attributes, const QByteArray &body = {})
{
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" " +
           namespaces + " " + attributes + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

inline const QByteArray hdrgmNamespace = "xmlns:hdrgm=\"http://ns.adobe.com/hdr-gain-map/1.0/\"";

// The primary picture's XMP of an Ultra HDR photo (with a GContainer directory) or an Adobe one.
inline QByteArray primaryGainMapXmp(bool container, qsizetype mapLength)
{
    const QByteArray directory =
        "<Container:Directory><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><Container:Item Item:Semantic=\"Primary\" "
        "Item:Mime=\"image/jpeg\"/></rdf:li><rdf:li rdf:parseType=\"Resource\"><Container:Item "
        "Item:Semantic=\"GainMap\" Item:Mime=\"image/jpeg\" Item:Length=\"" +
        QByteArray::number(mapLength) + "\"/></rdf:li></rdf:Seq></Container:Directory>";
    const QByteArray namespaces =
        hdrgmNamespace + (container ? " xmlns:Container=\"http://ns.google.com/photos/1.0/container/\" "
                                      "xmlns:Item=\"http://ns.google.com/photos/1.0/container/item/\""
                                    : "");
    return xmpPacket(namespaces, "hdrgm:Version=\"1.0\"", container ? directory : QByteArray());
}

// The ISO 21496-1 block of a primary picture: the versions only.
inline QByteArray isoVersionSegment()
{
    return jpegSegment(0xE2, QByteArray("urn:iso:std:iso:ts:21496:-1\0", 28) + QByteArray(4, '\0'));
}

// A JPEG of several pictures: the base with SEGMENTS and an MPF index after its start marker, then
// each other picture (a JPEG, its own segments already in it). BIGENDIAN picks the index's byte order.
inline QByteArray assembleMultiPicture(const QByteArray &base, const QByteArray &segments,
                                       const QList<QByteArray> &others, bool bigEndian = true)
{
    const int count = int(others.size()) + 1;
    // APP2 "MPF\0", TIFF header, IFD of 3 entries (version, count, entries), no next IFD, entries.
    const int ifdSize = 2 + 3 * 12 + 4;
    QByteArray tiff(8 + ifdSize + 16 * count, '\0');
    const auto put = [&](qsizetype at, quint32 value, int size) {
        bigEndian ? putBigEndian(tiff, at, value, size) : putLittleEndian(tiff, at, value, size);
    };
    tiff.replace(0, 4, bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4));
    put(4, 8, 4);
    put(8, 3, 2);
    const quint32 entriesAt = 8 + ifdSize;
    const quint32 entries[3][4] = {
        {0xB000, 7, 4, 0}, {0xB001, 4, 1, quint32(count)}, {0xB002, 7, quint32(16 * count), entriesAt}};
    for (int i = 0; i < 3; ++i) {
        put(10 + 12 * i, entries[i][0], 2);
        put(12 + 12 * i, entries[i][1], 2);
        put(14 + 12 * i, entries[i][2], 4);
        if (i == 0)
            tiff.replace(18, 4, "0100");
        else
            put(18 + 12 * i, entries[i][3], 4);
    }
    const QByteArray placeholder = jpegSegment(0xE2, QByteArray("MPF\0", 4) + tiff);
    const qsizetype tiffAt = 2 + segments.size() + 8; // after the marker, length and "MPF\0"
    const qsizetype primarySize = base.size() + segments.size() + placeholder.size();
    qsizetype at = primarySize;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = entriesAt + 16 * i;
        const qsizetype size = i == 0 ? primarySize : others[i - 1].size();
        put(entry, i == 0 ? 0x030000 : 0, 4);
        put(entry + 4, quint32(size), 4);
        put(entry + 8, i == 0 ? 0 : quint32(at - tiffAt), 4);
        if (i > 0)
            at += size;
    }
    QByteArray file = withSegmentsFirst(base, segments + jpegSegment(0xE2, QByteArray("MPF\0", 4) + tiff));
    for (const QByteArray &other : others)
        file += other;
    return file;
}

// An ISO 21496-1 gain-map block's payload (after its identifier), each value its own fraction
// over a million (or over one common denominator of a million).
inline QByteArray isoGainMapBlock(int channels, double baseHeadroom, double alternateHeadroom, double min, double max,
                                  double gamma, double baseOffset, double alternateOffset, bool common = false)
{
    QByteArray block(5, '\0');
    block[4] = char((channels == 3 ? 0x80 : 0) | 0x40 | (common ? 0x08 : 0));
    const auto u32 = [](qint64 value) {
        QByteArray bytes(4, '\0');
        putBigEndian(bytes, 0, quint32(value), 4);
        return bytes;
    };
    const qint64 denominator = 1'000'000;
    if (common)
        block += u32(denominator);
    const auto fraction = [&](double value) {
        return u32(std::llround(value * double(denominator))) + (common ? QByteArray() : u32(denominator));
    };
    block += fraction(baseHeadroom) + fraction(alternateHeadroom);
    for (int c = 0; c < channels; ++c)
        block += fraction(min) + fraction(max) + fraction(gamma) + fraction(baseOffset) + fraction(alternateOffset);
    return block;
}

inline QByteArray isoGainMapSegment(const QByteArray &block)
{
    return jpegSegment(0xE2, QByteArray("urn:iso:std:iso:ts:21496:-1\0", 28) + block);
}

// A small Ultra HDR JPEG: a 64 x 48 base, a 16 x 12 grey map, hdrgm values in the map's XMP.
inline QByteArray ultraHdrJpeg(const QByteArray &mapXmpAttributes =
                                   "hdrgm:Version=\"1.0\" hdrgm:GainMapMin=\"0\" hdrgm:GainMapMax=\"2.5\" "
                                   "hdrgm:Gamma=\"1\" hdrgm:OffsetSDR=\"0.015625\" hdrgm:OffsetHDR=\"0.015625\" "
                                   "hdrgm:HDRCapacityMin=\"0\" hdrgm:HDRCapacityMax=\"2.5\"",
                               bool bigEndian = true)
{
    const QByteArray map = withSegmentsFirst(writeJpeg(gradientImage(16, 12), {JpegKind::gray}),
                                             xmpSegment(xmpPacket(hdrgmNamespace, mapXmpAttributes)));
    return assembleMultiPicture(writeJpeg(quadrantImage(64, 48)), xmpSegment(primaryGainMapXmp(true, map.size())),
                                {map}, bigEndian);
}

// An Apple maker note holding tags 33 and (unless none) 48 as signed rationals over 1,000,000.
inline QByteArray appleMakerNote(double tag33, std::optional<double> tag48, bool bigEndian = true)
{
    QByteArray note = QByteArray("Apple iOS\0\0\x01", 12) + (bigEndian ? "MM" : "II");
    const int count = tag48 ? 2 : 1;
    const qsizetype valuesAt = 14 + 2 + 12 * count + 4;
    QByteArray directory(2 + 12 * count + 4 + 8 * count, '\0');
    const auto put = [&](qsizetype at, quint32 value, int size) {
        bigEndian ? putBigEndian(directory, at, value, size) : putLittleEndian(directory, at, value, size);
    };
    put(0, quint32(count), 2);
    const double values[2] = {tag33, tag48.value_or(0)};
    const quint16 tags[2] = {33, 48};
    for (int i = 0; i < count; ++i) {
        put(2 + 12 * i, tags[i], 2);
        put(4 + 12 * i, 10, 2); // SRATIONAL
        put(6 + 12 * i, 1, 4);
        put(10 + 12 * i, quint32(valuesAt + 8 * i), 4);
        const qsizetype value = 2 + 12 * count + 4 + 8 * i;
        put(value, quint32(qint32(std::llround(values[i] * 1e6))), 4);
        put(value + 4, 1'000'000, 4);
    }
    return note + directory;
}

// The XMP of an Apple gain map picture, with the headroom in it or not.
inline QByteArray appleMapXmp(std::optional<double> headroom)
{
    const QByteArray attributes =
        "HDRGainMap:HDRGainMapVersion=\"131072\" "
        "apdi:AuxiliaryImageType=\"urn:com:apple:photo:2020:aux:hdrgainmap\"" +
        (headroom ? " HDRGainMap:HDRGainMapHeadroom=\"" + QByteArray::number(*headroom, 'g', 10) + "\"" : QByteArray());
    return xmpPacket("xmlns:HDRGainMap=\"http://ns.apple.com/HDRGainMap/1.0/\" "
                     "xmlns:apdi=\"http://ns.apple.com/pixeldatainfo/1.0/\"",
                     attributes);
}

} // namespace vistrel::test
