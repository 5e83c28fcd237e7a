// What a photographer's files really hold: EXIF orientation in PNG and WebP, a JPEG without its
// end marker, a JPEG whose height is in a DNL marker, cameras' raw files, a TIFF of several
// pages, and file names that are not UTF-8.
#include "media/ByteView.h"
#include "media/FileNameBytes.h"
#include "media/codecs/ImageDecoder.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include "MediaFixtures.h"
#include "support/PixelSizePrinting.h"
#include "support/TiffFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

void expectUpright(const QImage &image, const QImage &upright, int tolerance)
{
    ASSERT_EQ(image.size(), upright.size());
    const auto expected = cornerColors(upright), actual = cornerColors(image);
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(channelDistance(actual[i], expected[i]), tolerance) << "corner " << i;
}

QByteArray orientationExif(int orientation)
{
    return exifBlock([&](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Camera";
        exif["Exif.Image.Orientation"] = uint16_t(orientation);
    });
}

// PNG's eXIf chunk and WebP's EXIF chunk: the stored pixels are turned once, in the full decode
// and in the preview decode, and the header reader agrees on the upright size.
TEST(PhotoReading, PngAndWebpOrientationsAreAppliedOnce)
{
    const QImage upright = quadrantImage(64, 48);
    const struct {
        const char *format;
        std::function<QByteArray(const QImage &stored, const QByteArray &exif)> write;
    } formats[] = {
        {"png",
         [](const QImage &stored, const QByteArray &exif) { return withPngExif(writeWithQt(stored, "png"), exif); }},
        {"webp", [](const QImage &stored,
                    const QByteArray &exif) { return withWebpExif(writeWithQt(stored, "webp"), exif, stored.size()); }},
        {"webp, block after Exif\\0\\0",
         [](const QImage &stored, const QByteArray &exif) {
             return withWebpExif(writeWithQt(stored, "webp"), QByteArray("Exif\0\0", 6) + exif, stored.size());
         }},
    };
    for (const auto &format : formats) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(format.format) + ", orientation " + std::to_string(orientation));
            const QByteArray bytes =
                format.write(storedForOrientation(upright, orientation), orientationExif(orientation));

            const DecodeResult full = decodePhoto(bytes);
            ASSERT_TRUE(full) << full.error.toStdString();
            EXPECT_EQ(full.photo->sourceOrientation, orientation);
            expectUpright(full.photo->image, upright, 24);

            DecodeOptions preview;
            preview.previewSize = QSize(32, 24);
            const DecodeResult small = decodePhoto(bytes, preview);
            ASSERT_TRUE(small);
            EXPECT_EQ(small.photo->image.size(), QSize(32, 24));
            expectUpright(small.photo->image, upright.scaled(32, 24), 24);

            EXPECT_EQ(readPhotoHeader(byteView(bytes)).uprightSize, PixelSize(upright.width(), upright.height()));
        }
    }
}

// The scan of a JPEG whose end marker was lost is complete: it is read, and equals the whole
// file. A file whose rows are really missing (half the scan, a progressive file's later scans)
// is refused, never padded with grey.
TEST(PhotoReading, AJpegWithoutItsEndMarkerIsReadUnlessRowsAreMissing)
{
    const QImage picture = quadrantImage(96, 80);
    const auto cutHalfTheScan = [](const QByteArray &bytes) {
        const qsizetype scan = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
        return bytes.left(scan + (bytes.size() - scan) / 2);
    };
    const auto cutBeforeTheLastScan = [](const QByteArray &bytes) {
        return bytes.left(bytes.lastIndexOf(QByteArray("\xFF\xDA", 2)));
    };
    const auto withoutEndMarker = [](const QByteArray &bytes) { return bytes.left(bytes.size() - 2); };
    const struct {
        const char *name;
        JpegKind kind;
        std::function<QByteArray(const QByteArray &)> cut;
        bool read;
    } cases[] = {
        {"baseline without end marker", JpegKind::rgb, withoutEndMarker, true},
        {"baseline cut in half its scan", JpegKind::rgb, cutHalfTheScan, false},
        {"grayscale without end marker", JpegKind::gray, withoutEndMarker, true},
        {"progressive without end marker", JpegKind::progressive, withoutEndMarker, true},
        {"progressive cut in its last scan", JpegKind::progressive, cutHalfTheScan, false},
        {"progressive cut before its last scan", JpegKind::progressive, cutBeforeTheLastScan, false},
        // The arithmetic decoder pads missing data without a word: such a file is refused.
        {"arithmetic cut in half its scan", JpegKind::arithmetic, cutHalfTheScan, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray whole = writeJpeg(picture, {c.kind});
        ASSERT_TRUE(whole.endsWith("\xFF\xD9"));
        const DecodeResult reference = decodePhoto(whole);
        ASSERT_TRUE(reference) << reference.error.toStdString();
        const DecodeResult result = decodePhoto(c.cut(whole));
        EXPECT_EQ(bool(result), c.read) << result.error.toStdString();
        if (c.read && result) {
            EXPECT_EQ(result.photo->image, reference.photo->image);
        }
        if (!c.read) {
            EXPECT_EQ(result.error, QStringLiteral("truncated"));
        }
    }
}

// A DNL JPEG: its frame header says 0 rows and a DNL segment after the scan gives the height.
QByteArray dnlJpeg(const QImage &picture, const QByteArray &exif)
{
    JpegFixture fixture;
    fixture.exif = exif;
    QByteArray bytes = writeJpeg(picture, fixture);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    bytes[sof + 5] = 0;
    bytes[sof + 6] = 0;
    const int height = picture.height();
    const QByteArray dnl = QByteArray("\xFF\xDC\x00\x04", 4) + char(height >> 8) + char(height & 0xFF);
    return bytes.insert(bytes.size() - 2, dnl);
}

TEST(PhotoReading, AJpegWithItsHeightInADnlMarkerIsRefusedButItsHeaderRead)
{
    const QByteArray bytes = dnlJpeg(quadrantImage(64, 48), exifBlock([](Exiv2::ExifData &exif) {
                                         exif["Exif.Image.Make"] = "Scanner Maker";
                                         exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
                                     }));
    const DecodeResult result = decodePhoto(bytes);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, QStringLiteral("the JPEG gives its height in a DNL marker, which is not supported"));

    const PhotoHeaderInfo header = readPhotoHeader(byteView(bytes));
    EXPECT_EQ(header.metadata.camera, "Scanner Maker");
    EXPECT_EQ(header.metadata.aperture, "f/2.8");
    EXPECT_FALSE(header.uprightSize);
    EXPECT_EQ(header.partialUprightSize, PixelSize(64, 0));
}

// Small files laid out as cameras write them: TIFF-based ones told by their tags, the others by
// their signatures. None may come out as a picture; their tags still read.
TEST(PhotoReading, RawCameraFilesAreRefusedAndTheirTagsRead)
{
    const QImage preview = quadrantImage(16, 12);
    const TiffEntry make = TiffEntry::ascii(0x010F, "Maker");
    const TiffEntry reducedResolution = TiffEntry::longs(0x00FE, {1});
    const struct {
        const char *name;
        QByteArray bytes;
        bool tagsRead;
    } raws[] = {
        {"DNG", writeTiff({{preview, {make, TiffEntry::bytes(0xC612, QByteArray("\x01\x04\x00\x00", 4))}}}), true},
        {"CR2", writeTiff({{preview, {make}}}, {42, QByteArray("CR\x02\x00\x00\x00\x00\x00", 8)}), true},
        {"NEF",
         writeTiff({{preview, {TiffEntry::ascii(0x010F, "NIKON CORPORATION"), reducedResolution}}},
                   {42, {}, {{preview, {TiffEntry::shorts(0x0106, {32803}), TiffEntry::shorts(0x0103, {34713})}}}}),
         true},
        {"ARW",
         writeTiff({{preview, {TiffEntry::ascii(0x010F, "SONY")}}},
                   {42, {}, {{preview, {TiffEntry::shorts(0x0103, {32767})}}}}),
         true},
        {"first page a preview of a sub-page",
         writeTiff({{preview, {make, reducedResolution}}}, {42, {}, {{preview, {}}}}), true},
        {"ORF", writeTiff({{preview, {make}}}, {0x4F52}), true},
        {"RW2", writeTiff({{preview, {make}}}, {0x0055}), false},
        {"RAF", QByteArray("FUJIFILMCCD-RAW 0201FF383501") + QByteArray(100, '\0'), false},
        {"CR3",
         QByteArray("\x00\x00\x00\x18"
                    "ftypcrx \x00\x00\x00\x01"
                    "crx isom",
                    24) +
             QByteArray(64, '\0'),
         false},
    };
    for (const auto &raw : raws) {
        SCOPED_TRACE(raw.name);
        const DecodeResult result = decodePhoto(raw.bytes);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, QStringLiteral("raw camera files are not supported: export a JPEG or HEIC first"));
        if (raw.tagsRead) {
            EXPECT_FALSE(readPhotoHeader(byteView(raw.bytes)).metadata.camera.empty());
        }
    }

    // Ordinary TIFFs, a scanner's with a camera maker's name among them, are photos.
    for (const QByteArray &tiff :
         {writeTiff({{preview, {make}}}), writeTiff({{preview, {TiffEntry::ascii(0x010F, "NIKON")}}}),
          writeWithQt(preview, "tiff")}) {
        const DecodeResult result = decodePhoto(tiff);
        ASSERT_TRUE(result) << result.error.toStdString();
        expectUpright(result.photo->image, preview, 2);
        EXPECT_TRUE(result.warnings.isEmpty());
    }
}

TEST(PhotoReading, ATiffOfSeveralPagesGivesItsFirstWithAWarning)
{
    const QImage first = quadrantImage(20, 10);
    const QImage second = storedForOrientation(quadrantImage(20, 10), 3);
    const DecodeResult result = decodePhoto(writeTiff({{first, {}}, {second, {}}, {second, {}}}));
    ASSERT_TRUE(result) << result.error.toStdString();
    expectUpright(result.photo->image, first, 2);
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("the TIFF holds 3 pages: only the first is used")});
}

// A page after the first as small as a directory can be (no entries, the offset of the next):
// the TIFF with COUNT of them chained after its first page, the last pointing back at the first
// when the chain loops.
QByteArray withEmptyPagesAfter(QByteArray tiff, quint32 count, bool loops = false)
{
    const auto u16 = [&](qsizetype at) { return quint32(quint8(tiff[at]) | quint8(tiff[at + 1]) << 8); };
    const auto put32 = [&](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            tiff[at + i] = char(value >> (8 * i));
    };
    const qsizetype first = qsizetype(u16(4) | u16(6) << 16);
    const qsizetype next = first + 2 + 12 * qsizetype(u16(first));
    if (tiff.size() % 2)
        tiff.append('\0');
    put32(next, quint32(tiff.size()));
    for (quint32 i = 0; i < count; ++i) {
        const quint32 at = quint32(tiff.size());
        tiff.append(QByteArray(6, '\0'));
        put32(at + 2, i + 1 < count ? at + 6 : loops ? quint32(first) : 0);
    }
    return tiff;
}

TEST(PhotoReading, ATiffOfAHundredThousandPagesSaysSo)
{
    const QByteArray tiff = writeTiff({{quadrantImage(20, 10), {}}});
    const struct {
        const char *name;
        QByteArray bytes;
        const char *warning;
    } cases[] = {
        {"100,000 pages", withEmptyPagesAfter(tiff, 99999), "the TIFF holds 100000 pages: only the first is used"},
        {"a chain that loops back to its first page", withEmptyPagesAfter(tiff, 9, true),
         "the TIFF holds 10 pages: only the first is used"},
        {"more pages than any TIFF has", withEmptyPagesAfter(tiff, 1 << 20),
         "the TIFF holds more than 1048576 pages: only the first is used"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeResult result = decodePhoto(c.bytes);
        ASSERT_TRUE(result) << result.error.toStdString();
        EXPECT_EQ(result.photo->image.size(), QSize(20, 10));
        EXPECT_EQ(result.warnings, QStringList{QString::fromLatin1(c.warning)});
    }
}

TEST(PhotoReading, FileNamesKeepBytesThatAreNotUtf8)
{
    const QByteArray latin1("caf\xE9.jpg");
    const QString name = fileNameFromBytes(latin1);
    EXPECT_EQ(fileNameBytes(name), latin1);
    EXPECT_EQ(printableFileName(name), QStringLiteral("caf\\xE9.jpg"));
    // Control characters in a name show as their bytes too: a name cannot retitle a terminal.
    EXPECT_EQ(printableFileName(fileNameFromBytes("\x1B]0;x\x07\n\xC2\x9B\xE9.jpg")),
              QStringLiteral("\\x1B]0;x\\x07\\x0A\\xC2\\x9B\\xE9.jpg"));

    // Valid UTF-8 reads as Qt reads it; every other byte sequence comes back unchanged.
    const QByteArray utf8 = QStringLiteral(u"caf\u00E9 \U0001F4F7.jpg").toUtf8();
    EXPECT_EQ(fileNameFromBytes(utf8), QFile::decodeName(utf8));
    EXPECT_EQ(printableFileName(fileNameFromBytes(utf8)), QFile::decodeName(utf8));
    for (const QByteArray &odd : {QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80"), QByteArray("\xF4\x90\x80\x80"),
                                  QByteArray("\xE2\x82"), QByteArray("a\x80\xFF"), QByteArray("\xF0\x9F\x93\xB7\xE9")})
        EXPECT_EQ(fileNameBytes(fileNameFromBytes(odd)), odd) << odd.toHex().toStdString();

    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + latin1;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray jpeg = writeJpeg(quadrantImage(32, 24));
    ASSERT_EQ(::write(fd, jpeg.constData(), size_t(jpeg.size())), jpeg.size());
    ::close(fd);
    const DecodeResult loaded = loadPhotoFile(fileNameFromBytes(path));
    ASSERT_TRUE(loaded) << loaded.error.toStdString();
    EXPECT_EQ(loaded.photo->image.size(), QSize(32, 24));
    EXPECT_TRUE(readPhotoHeaderFile(fileNameBytes(fileNameFromBytes(path)).toStdString()));
    ::unlink(path.constData()); // QTemporaryDir, going by Qt's reading of the name, cannot
}

} // namespace
} // namespace vistrel
