#include "ExifFixtures.h"
#include "media/MediaFixtures.h"

#include "core/shotcard/MetadataFormatting.h"
#include "media/ByteView.h"
#include "media/FileNameBytes.h"
#include "media/shotcard/ShotCardMetadataReader.h"
#include "support/PixelSizePrinting.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <chrono>

namespace vistrel {
namespace {

using test::TiffBuilder;

// Several tags are traps: Make carries spaces and a newline that must be trimmed,
// Exif.Image.DateTime differs from DateTimeOriginal, and the 35 mm focal length differs from the
// real one. A reader that picks the wrong tag therefore gives a visibly wrong value.
QByteArray cameraPhoto()
{
    return test::withExif(test::plainJpeg(64, 48), [](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "  Canon\n";
        exif["Exif.Image.Model"] = "Canon EOS R5";
        exif["Exif.Image.DateTime"] = "2020:01:02 03:04:05";
        exif["Exif.Photo.LensModel"] = "RF24-105mm F4 L IS USM";
        exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(100);
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
        // 686/100 is 6.86, which has to come out rounded to one decimal as "6.9mm".
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(686, 100);
        exif["Exif.Photo.FocalLengthIn35mmFilm"] = uint16_t(50);
        exif["Exif.Photo.DateTimeOriginal"] = "2024:03:15 14:22:05";
    });
}

TEST(ShotCardMetadataReader, ReadsTheKeysOfAJpeg)
{
    // The temporary photo lives only until the end of this statement, so the returned record must
    // own its strings rather than point into the bytes.
    const PhotoHeaderInfo info = readPhotoHeader(byteView(cameraPhoto()));
    const ShotCardMetadata &m = info.metadata;
    EXPECT_EQ(m.camera, "Canon");
    EXPECT_EQ(m.model, "Canon EOS R5");
    EXPECT_EQ(m.lens, "RF24-105mm F4 L IS USM");
    EXPECT_EQ(m.iso, "100");
    EXPECT_EQ(m.shutterSpeed, "1/250s");
    EXPECT_EQ(m.aperture, "f/2.8");
    EXPECT_EQ(m.focalLength, "6.9mm"); // the real focal length, never the 35 mm equivalent
    EXPECT_EQ(m.captureDate, parseExifDate("2024:03:15 14:22:05"));
    EXPECT_EQ(info.uprightSize, PixelSize(64, 48));
}

TEST(ShotCardMetadataReader, UprightSizeFollowsTheOrientation)
{
    // Orientation 6 means a quarter turn, so the stored 64x48 is shown as 48x64.
    const QByteArray turned = test::withExif(
        test::plainJpeg(64, 48), [](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(6); });
    EXPECT_EQ(readPhotoHeader(byteView(turned)).uprightSize, PixelSize(48, 64));
    // Orientation is the only tag here, and it must not count as something to print on a card.
    EXPECT_FALSE(hasDisplayableMetadata(readPhotoHeader(byteView(turned)).metadata));
}

TEST(ShotCardMetadataReader, UnreadableInputGivesTheEmptyRecord)
{
    // The two TIFF headers need explicit lengths, because a plain C string would end at the zero
    // byte inside them. The first stops before its IFD offset, the second has an offset of
    // 0xFFFFFFFF. The JPEG is cut after 40 bytes.
    const QByteArray inputs[] = {QByteArray(),           QByteArray("not an image at all"),
                                 QByteArray(1, '\xFF'),  test::plainJpeg(16, 16).left(40),
                                 QByteArray("II*\0", 4), QByteArray("MM\0*\xFF\xFF\xFF\xFF", 8)};
    for (const QByteArray &bytes : inputs) {
        const ShotCardMetadata m = extractShotCardMetadata(byteView(bytes));
        EXPECT_EQ(m, ShotCardMetadata{}) << bytes.toHex().toStdString();
        EXPECT_FALSE(hasDisplayableMetadata(m));
    }
    // An intact JPEG without EXIF gives the same empty record as broken input, so callers cannot
    // tell the two apart by the metadata.
    EXPECT_EQ(extractShotCardMetadata(byteView(test::plainJpeg(16, 16))), ShotCardMetadata{});
}

TEST(ShotCardMetadataReader, LyingValuesGiveEmptyOrSanitisedFields)
{
    const QByteArray photo = test::withExif(test::plainJpeg(16, 16), [](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = std::string("Canon\0\0\0\0", 9);
        exif["Exif.Image.Model"] = "X\xFF\xFEY";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(0, 0);
        exif["Exif.Photo.FNumber"] = Exiv2::Rational(-28, 10);
        exif["Exif.Photo.FocalLength"] = Exiv2::URational(50, 0);
        exif["Exif.Photo.DateTimeOriginal"] = "2024-03-15 14:22:05";
        exif["Exif.Image.DateTime"] = "2020:01:02 03:04:05";
    });
    const ShotCardMetadata m = extractShotCardMetadata(byteView(photo));
    EXPECT_EQ(m.camera, "Canon");
    EXPECT_EQ(m.model, "X\uFFFD\uFFFDY");
    EXPECT_EQ(m.shutterSpeed, "");
    EXPECT_EQ(m.aperture, "");
    EXPECT_EQ(m.focalLength, "");
    EXPECT_EQ(m.captureDate, std::nullopt); // no second try with the TIFF date

    const QByteArray numericMake = test::withExif(test::plainJpeg(16, 16), [](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = uint16_t(42);
        const Exiv2::AsciiValue text("1/250");
        exif.add(Exiv2::ExifKey("Exif.Photo.ExposureTime"), &text);
    });
    const ShotCardMetadata n = extractShotCardMetadata(byteView(numericMake));
    EXPECT_EQ(n.camera, "42");
    EXPECT_EQ(n.shutterSpeed, "");

    // A text longer than is kept is cut between two characters, never inside one.
    std::string lens = "L";
    for (int i = 0; i < 600; ++i)
        lens += "\xC3\xA9"; // é
    const QByteArray longLens =
        test::withExif(test::plainJpeg(16, 16), [&](Exiv2::ExifData &exif) { exif["Exif.Photo.LensModel"] = lens; });
    const std::string kept = extractShotCardMetadata(byteView(longLens)).lens;
    EXPECT_EQ(kept, lens.substr(0, 1023)); // "L" and 511 whole characters of the first 1024 bytes
}

// Hand-built EXIF whose structure lies; each must come back quickly without a crash.
TEST(ShotCardMetadataReader, BrokenIfdsNeitherCrashNorHang)
{
    std::vector<std::pair<const char *, QByteArray>> cases;
    {
        TiffBuilder loop; // IFD0 points at itself as next IFD and as its EXIF IFD
        loop.asciiEntry(0x010F, "Canon");
        // The arguments are tag, type, count and value. Offset 8 is where IFD0 starts, right after
        // the eight-byte TIFF header.
        loop.entry(0x8769, 4, 1, 8);
        loop.setNextIfdOffset(8);
        cases.emplace_back("ifd loop", loop.build());
    }
    {
        TiffBuilder past; // Make's data offset far past the end
        past.entry(0x010F, 2, 100, 0xFFFFFF00u);
        past.entry(0x8769, 4, 1, 0x7FFFFFF0u);
        cases.emplace_back("offsets past the end", past.build());
    }
    {
        TiffBuilder huge; // counts that would need gigabytes
        huge.entry(0x010F, 2, 0x7FFFFFFFu, 8);
        // 0x40000000 rationals of 8 bytes are 2^33 bytes, which wraps to 0 in 32-bit arithmetic. A
        // size check done in 32 bits would let this entry pass.
        huge.entry(0x0110, 5, 0x40000000u, 8);
        huge.setNextIfdOffset(0xFFFFFFF0u);
        cases.emplace_back("huge counts", huge.build());
    }
    {
        TiffBuilder zero; // 0/0 as the only value, where a text is expected
        zero.rationalEntry(0x010F, 0, 0);
        cases.emplace_back("rational make", zero.build());
    }
    for (const auto &[name, tiff] : cases) {
        // Each structure is read twice, as a bare TIFF and inside a JPEG's EXIF segment, because
        // the two enter the parser by different routes.
        for (const QByteArray &bytes : {tiff, test::jpegWithRawExif(tiff)}) {
            const auto started = std::chrono::steady_clock::now();
            const ShotCardMetadata m = extractShotCardMetadata(byteView(bytes));
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << name;
            EXPECT_LT(m.camera.size(), 2048u) << name;
            // Both outcomes are accepted: the loop case holds a good Make that may be salvaged,
            // but garbage from a false offset or count may not show up.
            EXPECT_TRUE(m.camera.empty() || m.camera == "Canon") << name << ": " << m.camera;
        }
    }
}

} // namespace
} // namespace vistrel

namespace vistrel {
namespace {

TEST(ShotCardMetadataReader, ReadsFilesButNeverFifosOrFolders)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("photo.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::withExif(test::plainJpeg(64, 48), [](Exiv2::ExifData &exif) {
        exif["Exif.Image.Model"] = "X-T5";
        exif["Exif.Image.Orientation"] = uint16_t(8);
    }));
    // Closing flushes QFile's buffer, so the reader below sees the whole photo on disk.
    file.close();
    const auto info = readPhotoHeaderFile(fileNameBytes(path).toStdString());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->metadata.model, "X-T5");
    EXPECT_EQ(info->uprightSize, PixelSize(48, 64));

    const QString fifo = folder.filePath("photo-fifo.jpg");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // The reader has to turn it down without waiting, or the test would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(readPhotoHeaderFile(fileNameBytes(fifo).toStdString()));
    EXPECT_FALSE(readPhotoHeaderFile(fileNameBytes(folder.path()).toStdString()));
    EXPECT_FALSE(readPhotoHeaderFile(fileNameBytes(folder.filePath("missing.jpg")).toStdString()));
}

// A PNG of 16 x 16 with a camera's EXIF chunk and, after it, a text chunk that inflates to a
// megabyte of white space (an XMP packet as editors pad it, or a comment).
QByteArray pngWithInflatingText(const QByteArray &keyword, bool international)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    png = test::withPngExif(png, test::exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Make"] = "Pad"; }));
    const QByteArray compressed = qCompress(QByteArray(1 << 20, ' '), 9).mid(4); // qCompress puts the length first
    const QByteArray data = international ? keyword + QByteArray("\0\1\0\0\0", 5) + compressed
                                          : keyword + QByteArray("\0\0", 2) + compressed;
    const QByteArray type = international ? "iTXt" : "zTXt";
    QByteArray chunk(4, '\0');
    for (int i = 0; i < 4; ++i)
        chunk[i] = char(data.size() >> (24 - 8 * i));
    chunk += type + data;
    const quint32 crc = test::pngCrc(type + data);
    for (int i = 0; i < 4; ++i)
        chunk += char(crc >> (24 - 8 * i));
    const qsizetype iend = png.size() - 12;
    return png.left(iend) + chunk + png.mid(iend);
}

// exiv2 gives up on the whole photo over one damaged part: the header still gives the size, and
// whatever tags can be read are read, from memory and from a file alike.
TEST(ShotCardMetadataReader, DamagedExifStillGivesTheSizeAndWhatCanBeRead)
{
    TiffBuilder good;
    good.asciiEntry(0x010F, "Canon");
    good.asciiEntry(0x0110, "ModelX");
    const QByteArray tiff = good.build();
    TiffBuilder typeless; // Make stored as an entry of type 0, which holds nothing readable
    typeless.entry(0x010F, 0, 6, 26);
    typeless.asciiEntry(0x0110, "ModelX");
    const QByteArray pastTheEnd = tiff.left(4) + QByteArray("\xF0\xFF\xFF\x7F", 4) + tiff.mid(8);
    const QByteArray badOrder = "XX" + tiff.mid(2);
    const QByteArray bigTiff = tiff.left(2) + QByteArray("\x2B\0", 2) + tiff.mid(4);
    const struct {
        const char *name;
        QByteArray bytes;
        PixelSize size;
        const char *camera;
        const char *model;
    } cases[] = {
        {"IFD0 past the end", test::jpegWithRawExif(pastTheEnd), PixelSize(8, 8), "", ""},
        {"a bad byte-order mark", test::jpegWithRawExif(badOrder), PixelSize(8, 8), "", ""},
        {"BigTIFF's magic inside EXIF", test::jpegWithRawExif(bigTiff), PixelSize(8, 8), "", ""},
        {"Make of type 0", test::jpegWithRawExif(typeless.build()), PixelSize(8, 8), "", "ModelX"},
        {"PNG with a megabyte of XMP", pngWithInflatingText("XML:com.adobe.xmp", true), PixelSize(16, 16), "Pad", ""},
        {"PNG with a megabyte of comment", pngWithInflatingText("Comment", false), PixelSize(16, 16), "Pad", ""},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const std::optional<PhotoHeaderInfo> fromFile = readPhotoHeaderFile(fileNameBytes(path).toStdString());
        ASSERT_TRUE(fromFile);
        for (const PhotoHeaderInfo &info : {readPhotoHeader(byteView(c.bytes)), *fromFile}) {
            EXPECT_EQ(info.uprightSize, c.size);
            EXPECT_EQ(info.metadata.camera, c.camera);
            EXPECT_EQ(info.metadata.model, c.model);
        }
    }
}

// Every kind of photo the tools open has its size read from the header alone, from memory and
// from a file: exiv2 gives it for most, the first bytes for the rest (GIF, which exiv2 does not know).
TEST(ShotCardMetadataReader, ReadsTheSizeOfEveryKindOfPhoto)
{
    // Unequal sides make swapped width and height show up.
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QTemporaryDir folder;
    for (const char *format : {"png", "gif", "bmp", "webp", "tiff", "jpeg"}) {
        SCOPED_TRACE(format);
        QByteArray bytes;
        if (qstrcmp(format, "gif") == 0) {
            bytes = test::writeGif(picture); // Qt reads GIF but does not write it
        } else {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            ASSERT_TRUE(QImageWriter(&buffer, format).write(picture));
        }
        EXPECT_EQ(readPhotoHeader(byteView(bytes)).uprightSize, PixelSize(37, 23));

        const QString path = folder.filePath(QStringLiteral("photo.") + QLatin1String(format));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const auto info = readPhotoHeaderFile(fileNameBytes(path).toStdString());
        ASSERT_TRUE(info);
        EXPECT_EQ(info->uprightSize, PixelSize(37, 23));
        EXPECT_FALSE(hasDisplayableMetadata(info->metadata));
    }
}

} // namespace
} // namespace vistrel

namespace vistrel {
namespace {

// Deterministic byte flips inside the EXIF segment of a real-looking photo: every variant must
// read without a crash, a sanitizer report or an oversized field.
TEST(ShotCardMetadataReader, MutatedExifNeverCrashes)
{
    const QByteArray original = cameraPhoto();
    // The signature follows the JPEG start marker, so a valid position is above 0; -1 would mean
    // that there is no EXIF to damage.
    const qsizetype exifStart = original.indexOf("Exif");
    ASSERT_GT(exifStart, 0);
    const qsizetype exifLength = std::min<qsizetype>(400, original.size() - exifStart);
    std::uint32_t state = 12345;
    // Unsigned overflow wraps by definition, so the sequence is the same on every platform and a
    // failing round can be repeated. The first value is 87628868; modulo 6 that is 2, which gives
    // three writes in the first round.
    const auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = original;
        const int flips = 1 + int(next() % 6);
        // The 6 skips "Exif" and its two zero bytes, so the segment is still recognised and the
        // damage reaches the TIFF data. Positions end at exifStart + exifLength - 1, inside the
        // array. A write may hit the same place twice or leave the byte as it was.
        for (int i = 0; i < flips; ++i)
            bytes[exifStart + 6 + qsizetype(next() % std::uint32_t(exifLength - 6))] = char(next() >> 24);
        const PhotoHeaderInfo info = readPhotoHeader(byteView(bytes));
        EXPECT_LE(info.metadata.camera.size(), 4096u);
        EXPECT_LE(info.metadata.model.size(), 4096u);
    }
}

} // namespace
} // namespace vistrel
