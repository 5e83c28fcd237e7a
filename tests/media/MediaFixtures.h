#pragma once
// Fixtures made in the tests: patterned pictures, JPEG files written with libjpeg-turbo in the
// variants photos come in (grayscale, CMYK, progressive, EXIF, ICC), and EXIF blocks built with
// exiv2. Nothing here is a stored binary.

#include "media/shotcard/Exiv2Reading.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace vistrel::test {

// Four flat quadrants: red top left, green top right, blue bottom left, yellow bottom right. Any
// turn or mirror of it moves the colours to different corners.
inline const QRgb quadrantColors[4] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(30, 40, 220), qRgb(230, 220, 30)};

inline QImage quadrantImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, quadrantColors[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    }
    return image;
}

// Every pixel different from its neighbours: a lost or shifted row or column shows.
inline QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    }
    return image;
}

inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The corner colours of a picture, sampled a little inside each corner (away from block edges).
inline std::vector<QRgb> cornerColors(const QImage &image)
{
    const int dx = image.width() / 4, dy = image.height() / 4;
    return {image.pixel(dx, dy), image.pixel(image.width() - 1 - dx, dy), image.pixel(dx, image.height() - 1 - dy),
            image.pixel(image.width() - 1 - dx, image.height() - 1 - dy)};
}

// The picture as a camera would store it so that EXIF orientation `o` shows `upright`.
inline QImage storedForOrientation(const QImage &upright, int o)
{
    const int w = upright.width(), h = upright.height();
    const bool swap = o >= 5;
    QImage stored(swap ? h : w, swap ? w : h, QImage::Format_RGB32);
    for (int b = 0; b < stored.height(); ++b) {
        for (int a = 0; a < stored.width(); ++a) {
            int x = a, y = b;
            switch (o) {
            case 2:
                x = w - 1 - a;
                y = b;
                break;
            case 3:
                x = w - 1 - a;
                y = h - 1 - b;
                break;
            case 4:
                x = a;
                y = h - 1 - b;
                break;
            case 5:
                x = b;
                y = a;
                break;
            case 6:
                x = w - 1 - b;
                y = a;
                break;
            case 7:
                x = w - 1 - b;
                y = h - 1 - a;
                break;
            case 8:
                x = b;
                y = h - 1 - a;
                break;
            default: break;
            }
            stored.setPixel(a, b, upright.pixel(x, y));
        }
    }
    return stored;
}

enum class JpegKind { rgb, gray, cmyk, progressive, thousandsOfScans, arithmetic };

struct JpegFixture {
    JpegKind kind = JpegKind::rgb;
    int quality = 95;
    QByteArray icc;
    QByteArray exif;         // TIFF structure, written as APP1 "Exif"
    bool fullChroma = false; // 4:4:4 instead of the library's 4:2:0
};

inline QByteArray writeJpeg(const QImage &source, const JpegFixture &fixture = {})
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    const bool cmyk = fixture.kind == JpegKind::cmyk, gray = fixture.kind == JpegKind::gray;
    info.input_components = gray ? 1 : 4;
    info.in_color_space = gray ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, fixture.quality, TRUE);
    if (fixture.fullChroma)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    std::vector<jpeg_scan_info> scans;
    if (fixture.kind == JpegKind::progressive)
        jpeg_simple_progression(&info);
    if (fixture.kind == JpegKind::arithmetic)
        info.arith_code = TRUE;
    if (fixture.kind == JpegKind::thousandsOfScans) {
        // Legal, tiny, and slow: every AC coefficient of every component in three refinement steps.
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int c = 0; c < 3; ++c) {
            for (int k = 1; k < 64; ++k) {
                scans.push_back({1, {c, 0, 0, 0}, k, k, 0, 2});
                scans.push_back({1, {c, 0, 0, 0}, k, k, 2, 1});
                scans.push_back({1, {c, 0, 0, 0}, k, k, 1, 0});
            }
        }
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    info.write_JFIF_header = fixture.exif.isEmpty() ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    if (!fixture.exif.isEmpty()) {
        const QByteArray app1 = QByteArray("Exif\0\0", 6) + fixture.exif;
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(app1.constData()),
                          unsigned(app1.size()));
    }
    if (!fixture.icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(fixture.icc.constData()),
                               unsigned(fixture.icc.size()));
    std::vector<JSAMPLE> row(size_t(image.width()) * 4);
    while (info.next_scanline < info.image_height) {
        const QRgb *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(int(info.next_scanline)));
        JSAMPROW rowPointer = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        if (gray || cmyk) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = pixels[x];
                if (gray) {
                    row[x] = JSAMPLE(qGray(p));
                } else { // Adobe's inverted CMYK: 255 means no ink
                    const int k = 255 - std::max({qRed(p), qGreen(p), qBlue(p)});
                    const int scale = 255 - k;
                    auto ink = [&](int value) { return scale == 0 ? 0 : (scale - value) * 255 / scale; };
                    row[size_t(x) * 4 + 0] = JSAMPLE(255 - ink(qRed(p)));
                    row[size_t(x) * 4 + 1] = JSAMPLE(255 - ink(qGreen(p)));
                    row[size_t(x) * 4 + 2] = JSAMPLE(255 - ink(qBlue(p)));
                    row[size_t(x) * 4 + 3] = JSAMPLE(255 - k);
                }
            }
            rowPointer = row.data();
        }
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// An EXIF block (TIFF structure) filled by the caller.
inline QByteArray exifBlock(const std::function<void(Exiv2::ExifData &)> &fill)
{
    Exiv2::ExifData exif;
    fill(exif);
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return QByteArray(reinterpret_cast<const char *>(blob.data()), qsizetype(blob.size()));
}

inline QByteArray writeWithQt(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A GIF of a picture made of the four quadrant colours (Qt has no GIF writer). The LZW stream uses
// only literal codes, with a clear code after every two so the code size stays at 3 bits.
inline QByteArray writeGif(const QImage &image)
{
    QByteArray out("GIF89a");
    auto u16 = [&out](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(image.width());
    u16(image.height());
    out.append(char(0xF1)).append('\0').append('\0'); // global palette of 4 entries
    for (QRgb c : quadrantColors)
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append(',');
    u16(0);
    u16(0);
    u16(image.width());
    u16(image.height());
    out.append('\0').append(char(2)); // no local palette; minimum code size 2
    QByteArray data;
    quint32 bits = 0;
    int bitCount = 0;
    auto put = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    int sinceClear = 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (sinceClear == 2) {
                put(4);
                sinceClear = 0;
            }
            const QRgb p = image.pixel(x, y);
            put(int(std::find(std::begin(quadrantColors), std::end(quadrantColors), p) - std::begin(quadrantColors)) &
                3);
            ++sinceClear;
        }
    }
    put(5);
    if (bitCount > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    out.append('\0').append(';');
    return out;
}

// CRC-32 as PNG chunks carry it.
inline quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The PNG with an eXIf chunk holding the EXIF block, right after its header chunk.
inline QByteArray withPngExif(const QByteArray &png, const QByteArray &exif)
{
    const auto bigEndian = [](quint32 v) {
        return QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xFF) + char(v >> 8 & 0xFF) + char(v & 0xFF);
    };
    const QByteArray typed = "eXIf" + exif;
    const QByteArray chunk = bigEndian(quint32(exif.size())) + typed + bigEndian(pngCrc(typed));
    const qsizetype afterHeader = 8 + 8 + 13 + 4; // signature, IHDR's length and type, its data, its CRC
    return png.left(afterHeader) + chunk + png.mid(afterHeader);
}

// The WebP (a simple one as Qt writes it) in the extended layout with an EXIF chunk after the
// picture; `size` is the picture's.
inline QByteArray withWebpExif(const QByteArray &webp, const QByteArray &exif, QSize size)
{
    const auto littleEndian = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out.append(char(v >> (8 * i) & 0xFF));
        return out;
    };
    QByteArray vp8x = "VP8X" + littleEndian(10, 4);
    vp8x += char(0x08); // the EXIF flag
    vp8x += QByteArray(3, '\0');
    vp8x += littleEndian(quint32(size.width() - 1), 3) + littleEndian(quint32(size.height() - 1), 3);
    QByteArray exifChunk = "EXIF" + littleEndian(quint32(exif.size()), 4) + exif;
    if (exif.size() % 2)
        exifChunk += '\0';
    const QByteArray body = "WEBP" + vp8x + webp.mid(12) + exifChunk;
    return "RIFF" + littleEndian(quint32(body.size()), 4) + body;
}

// Reads back what exiv2 sees in a file.
struct ReadBack {
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
    bool has(const char *key) const
    {
        const std::string k(key);
        if (k.rfind("Exif.", 0) == 0)
            return exif.findKey(Exiv2::ExifKey(k)) != exif.end();
        if (k.rfind("Xmp.", 0) == 0)
            return xmp.findKey(Exiv2::XmpKey(k)) != xmp.end();
        return iptc.findKey(Exiv2::IptcKey(k)) != iptc.end();
    }
    std::string text(const char *key) const
    {
        const std::string k(key);
        if (k.rfind("Exif.", 0) == 0) {
            const auto it = exif.findKey(Exiv2::ExifKey(k));
            return it == exif.end() ? std::string() : it->toString();
        }
        const auto it = xmp.findKey(Exiv2::XmpKey(k));
        return it == xmp.end() ? std::string() : it->toString();
    }
};

// The file's tags as exiv2 reads them, set up as the program sets it up (HEIF read as such whichever
// case of the process runs first).
inline ReadBack readMetadata(const QString &path)
{
    prepareExiv2();
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    return {image->exifData(), image->xmpData(), image->iptcData()};
}

inline ReadBack readMetadata(const QByteArray &bytes)
{
    prepareExiv2();
    auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()));
    image->readMetadata();
    return {image->exifData(), image->xmpData(), image->iptcData()};
}

} // namespace vistrel::test
