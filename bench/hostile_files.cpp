// Writes the hostile files that bench/hostile-files.sh hands to the command line: small files
// whose headers claim pictures of up to gigapixels, a colour profile that inflates to 64 MB, a
// progressive JPEG of hundreds of scans, and sparse files of gigabytes (holes: no disk), some of
// them after a real PNG or WebP start, into DIR; and into ROUND_TWO the second round's classes
// (roundTwoFiles below).
//
//   vistrel_bench_hostile_files DIR ROUND_TWO

#include "HostileFixtures.h"
#include "shotcard/ExifFixtures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <iostream>

#include <unistd.h>

namespace {

using namespace vistrel::test;

// Writes the bytes, then stretches the file to `size`, the tail being a hole that reads as zeros.
// A negative `size` keeps the length of the bytes. A given `size` must exceed the length of the
// bytes: QFile may still buffer them when ftruncate sets the length, and the later flush at offset
// 0 then leaves that length alone.
bool writeFile(const QString &path, const QByteArray &bytes, qint64 size = -1)
{
    QFile file(path);
    // Empty bytes pass this check, since 0 written equals 0 asked; that is how a file of nothing
    // but a hole is made.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    return size < 0 || ::ftruncate(file.handle(), off_t(size)) == 0;
}

// A JPEG of a camera's tags in IFD0 and the EXIF IFD, whose texts are given.
QByteArray taggedJpeg(const QImage &picture, const std::string &make, const std::string &model, const std::string &lens)
{
    // The texts are byte strings, so callers can put control bytes or multi-byte characters in
    // them. The exposure is fixed at 1/250 s and f/2.8 (28/10).
    JpegFixture fixture;
    fixture.exif = exifBlock([&](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = make;
        exif["Exif.Image.Model"] = model;
        exif["Exif.Photo.LensModel"] = lens;
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
    });
    return writeJpeg(picture, fixture);
}

// The TIFF with COUNT empty directories chained after its first page.
QByteArray withEmptyPages(QByteArray tiff, quint32 count)
{
    // Reads two bytes, low byte first, so the TIFF must be little-endian. Bytes 4 to 7 of its
    // header hold the offset of the first directory.
    const auto u16 = [&](qsizetype at) { return quint32(quint8(tiff[at]) | quint8(tiff[at + 1]) << 8); };
    const qsizetype first = qsizetype(u16(4) | u16(6) << 16);
    // TIFF directories start on an even offset.
    if (tiff.size() % 2)
        tiff.append('\0');
    // A directory is a 2-byte entry count, 12 bytes per entry, then the 4-byte offset of the next
    // one. With 10 entries that link lies at first + 122. It is overwritten, so the input should
    // have one page, and `count` should be at least 1 for the link to lead to a directory.
    putLittleEndian(tiff, first + 2 + 12 * qsizetype(u16(first)), quint32(tiff.size()), 4);
    // An empty directory takes 6 bytes: a zero count and the next offset. From a 1000-byte file
    // with a count of 3 they land at 1000, 1006 and 1012, linking to 1006, 1012 and 0, which ends
    // the chain.
    for (quint32 i = 0; i < count; ++i) {
        const quint32 at = quint32(tiff.size());
        tiff.append(QByteArray(6, '\0'));
        putLittleEndian(tiff, at + 2, i + 1 < count ? at + 6 : 0, 4);
    }
    return tiff;
}

// The crafted files of the second round of hostile files, one or more of each class found: what
// stalled the program, reached the terminal raw, lost or mangled a camera's tags, was refused
// though the tools open it, or crashed a fuzzer.
std::vector<std::pair<std::string, QByteArray>> roundTwoFiles()
{
    const QImage photo = quadrantImage(1600, 1200);
    const QByteArray jpeg = taggedJpeg(photo, "Canon", "Canon EOS R5", "RF24-105mm F4 L IS USM");
    // A small EXIF block with one tag, whose header the list below alters in place: bytes 0-1
    // (byte order), 2-3 (magic number) or 4-7 (offset of the first directory).
    TiffBuilder damaged;
    damaged.asciiEntry(0x010F, "Canon");
    const QByteArray tiff = damaged.build();
    const auto withExifOf = [&](const QByteArray &exif) { return jpegWithRawExif(exif, writeJpeg(photo)); };
    const QByteArray exif = exifBlock([](Exiv2::ExifData &tags) { tags["Exif.Image.Make"] = "Camera"; });
    const QByteArray png = withPngExif(writeWithQt(photo, "png"), exif);
    // Inserts a compressed text chunk straight after the PNG's first 33 bytes, the signature and
    // IHDR. `prefix` holds what the chunk type wants between keyword and data, starting with the
    // keyword's terminating zero. qCompress puts a 4-byte length before the zlib stream, which PNG
    // does not have, hence mid(4).
    const auto withText = [&](const QByteArray &type, const QByteArray &keyword, const QByteArray &prefix) {
        const QByteArray text = keyword + prefix + qCompress(QByteArray(1 << 20, ' '), 9).mid(4);
        return png.left(33) + pngChunk(type, text) + png.mid(33);
    };
    // The chunk's length field starts at byte 33, after IHDR, and is set to 0x74000000, or
    // 1,946,157,056 bytes. The file itself ends at 253 bytes, 212 of them filler after the chunk
    // type.
    QByteArray hugeExif = writeWithQt(quadrantImage(16, 16), "png").left(33) + QByteArray(4, '\0') + "eXIf";
    putBigEndian(hugeExif, 33, 0x74000000, 4);
    hugeExif += QByteArray(253 - hugeExif.size(), 'x');
    HeifFixture phone;
    // An ICC profile states its own length in its header, so four more bytes make the block longer
    // than the profile says.
    phone.icc = QColorSpace(QColorSpace::SRgb).iccProfile() + QByteArray(4, '\0');
    phone.exif = exifBlock([](Exiv2::ExifData &tags) {
        tags["Exif.Image.Make"] = "Apple";
        tags["Exif.Image.Model"] = "iPhone 15 Pro";
        tags["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 120);
    });
    const QByteArray webp = withWebpExif(writeWithQt(photo, "webp"), exif, photo.size());
    const QByteArray gif = writeGif(photo);
    const QByteArray bmp = writeWithQt(photo, "bmp");
    // One byte plus 600 two-byte characters gives 1201 bytes. The leading single byte puts the
    // characters at odd offsets, so a cut at an even length such as 1024 splits one in half.
    std::string lens = "L";
    for (int i = 0; i < 600; ++i)
        lens += "\xC3\xA9";
    // The model text is two literals because a \x escape takes in the hex digits that follow:
    // joined, "31" would become part of \x9B. In the HEIC grid, 255 tiles of 64 pixels span 16320,
    // enough to cover the claimed 15810. The TIFF's 99999 added directories and its own page make
    // 100000.
    return {
        {"jpeg-250000-comments.jpg", jpegBehindEmptySegments(jpeg, 0xFE, 250000)},
        {"jpeg-250000-app1.jpg", jpegBehindEmptySegments(jpeg, 0xE1, 250000)},
        {"jpeg-250000-app2.jpg", jpegBehindEmptySegments(jpeg, 0xE2, 250000)},
        {"jpeg-65000-comments.jpg", jpegBehindEmptySegments(jpeg, 0xFE, 65000)},
        {"jpeg-2^20-comments.jpg", jpegBehindEmptySegments(jpeg, 0xFE, 1 << 20)},
        {"jpeg-terminal-text.jpg", taggedJpeg(photo, "Evil\x1B]0;pwned\x07\x1B[2J\rforged\nline\x08",
                                              "Model\xC2\x9B"
                                              "31m",
                                              "L\x07")},
        {"name-\x1B]0;pwned\x07.jpg", jpeg},
        {"heic-profile-exiv2-refuses.heic", writeHeif(photo, phone)},
        {"jpeg-ifd0-entry-of-type-0.jpg", jpegWithRawExif(compactCameraExif(), writeJpeg(photo))},
        {"jpeg-exif-ifd0-past-end.jpg", withExifOf(tiff.left(4) + QByteArray("\xF0\xFF\xFF\x7F", 4) + tiff.mid(8))},
        {"jpeg-exif-bad-byte-order.jpg", withExifOf("XX" + tiff.mid(2))},
        {"jpeg-exif-bigtiff-magic.jpg", withExifOf(tiff.left(2) + QByteArray("\x2B\0", 2) + tiff.mid(4))},
        {"png-xmp-1MB-of-spaces.png", withText("iTXt", "XML:com.adobe.xmp", QByteArray("\0\1\0\0\0", 5))},
        {"png-comment-1MB-of-spaces.png", withText("zTXt", "Comment", QByteArray("\0\0", 2))},
        {"png-exif-claims-1.95GB.png", hugeExif},
        {"bmp-rows-past-any-integer.bmp", bmpClaiming(-(1 << 30), 0x7FFFFFFF)},
        {"gif-cut.gif", gif.left(gif.size() * 2 / 3)},
        {"bmp-cut.bmp", bmp.left(bmp.size() * 2 / 3)},
        {"heic-grid-255x255-of-one-tile.heic", writeHeifGrid(quadrantImage(64, 64), 255, 255, 15810, 15810)},
        {"webp-xmp-named-as-imagemagick-6.webp", withTrailingWebpChunk(webp, QByteArray("XMP\0", 4), "<x:xmpmeta/>")},
        {"webp-chunk-of-no-name.webp", withTrailingWebpChunk(webp, "\x01\x02\x03\x04", "junk")},
        {"jpeg-lens-of-1201-bytes.jpg", taggedJpeg(photo, "Canon", "Canon EOS R5", lens)},
        {"tiff-100000-pages.tiff", withEmptyPages(writeTiff({{photo, {}}}), 99999)},
        {"png-1x1.png", writeWithQt(quadrantImage(1, 1), "png")},
        {"jpeg-cut-short.jpg", jpeg.left(jpeg.size() * 95 / 100)},
    };
}

} // namespace

// Stops at the first file that cannot be made or written and returns 1; a wrong argument count
// returns 2.
int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after the application is constructed, as Qt removes the options it recognises from
    // argc and argv.
    if (argc != 3) {
        std::cerr << "usage: vistrel_bench_hostile_files DIR ROUND_TWO\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    // 64-bit because 3 * 2^30 is 3,221,225,472, past the range of a 32-bit int.
    const qint64 gigabyte = qint64(1) << 30;
    // Flat grey codes into little data even at 12 and 48 megapixels, so these JPEGs stay small for
    // the pixels their scans cover.
    QImage grey(4000, 3000, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    QImage largeGrey(8000, 6000, QImage::Format_RGB32);
    largeGrey.fill(qRgb(128, 128, 128));
    // The 8-byte signature and the 25-byte IHDR chunk: length 4, type 4, data 13, checksum 4.
    const QByteArray pngHead = writeWithQt(quadrantImage(64, 48), "png").left(8 + 25);
    QByteArray webpClaimingZeros = writeWithQt(quadrantImage(64, 48), "webp");
    // The RIFF size at offset 4 leaves out the first 8 bytes, so 3 GiB - 8 matches the length the
    // file is stretched to below.
    putLittleEndian(webpClaimingZeros, 4, quint32(3 * gigabyte - 8), 4);
    // A `size` of -1 leaves the file as long as its bytes.
    const struct {
        const char *name;
        QByteArray bytes;
        qint64 size;
    } files[] = {
        {"zeros-3GB.jpg", {}, 3 * gigabyte},
        {"jpeg-tail-3GB.jpg", writeJpeg(quadrantImage(64, 48)), 3 * gigabyte},
        {"jpeg-60000x60000.jpg", jpegClaiming(60000, 60000), -1},
        {"jpeg-15000x15000.jpg", jpegClaiming(15000, 15000), -1},
        {"jpeg-568-scans-64x48.jpg", writeJpeg(quadrantImage(64, 48), {JpegKind::thousandsOfScans}), -1},
        {"jpeg-568-scans-4000x3000.jpg", writeJpeg(grey, {JpegKind::thousandsOfScans}), -1},
        {"jpeg-568-scans-8000x6000.jpg", writeJpeg(largeGrey, {JpegKind::thousandsOfScans}), -1},
        {"png-100000x100000.png", pngClaiming(100000, 100000), -1},
        {"png-15000x16000.png", pngClaiming(15000, 16000), -1},
        {"png-icc-64MB.png", pngWithProfileOf(64 << 20), -1},
        // A PNG's signature and header chunk followed by zeros, and a WebP whose RIFF claims them.
        {"png-zeros-1GB.png", pngHead, gigabyte},
        {"png-zeros-3GB.png", pngHead, 3 * gigabyte},
        {"webp-zeros-3GB.webp", webpClaimingZeros, 3 * gigabyte},
        {"gif-65535x65535.gif", gifClaiming(65535, 65535), -1},
        {"gif-15000x15000.gif", gifClaiming(15000, 15000), -1},
        {"bmp-60000x60000.bmp", bmpClaiming(60000, 60000), -1},
        {"bmp-15000x15000.bmp", bmpClaiming(15000, 15000), -1},
        {"tiff-60000x60000.tiff", tiffClaiming(60000, 60000), -1},
        {"tiff-15000x15000.tiff", tiffClaiming(15000, 15000), -1},
        {"heif-20000x20000.heic", heifClaiming(20000, 20000), -1},
        {"heif-15000x15000.heic", heifClaiming(15000, 15000), -1},
    };
    for (const auto &file : files) {
        if (!writeFile(folder.filePath(QString::fromLatin1(file.name)), file.bytes, file.size)) {
            std::cerr << "cannot write " << file.name << '\n';
            return 1;
        }
    }
    const QDir roundTwo(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(roundTwo.path());
    // Here empty bytes mean that a fixture could not be built, unlike in the table above, where a
    // file may consist of a hole alone. The path is joined as bytes because one name contains
    // control characters.
    for (const auto &[name, bytes] : roundTwoFiles()) {
        if (bytes.isEmpty() ||
            !writeFile(QFile::decodeName(QFile::encodeName(roundTwo.path()) + '/' + QByteArray::fromStdString(name)),
                       bytes)) {
            std::cerr << "cannot make or write " << name << '\n';
            return 1;
        }
    }
    return 0;
}
