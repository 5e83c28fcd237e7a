// --quality and --keep-metadata, read back with libjpeg (the chroma sampling) and exiv2 (the tags).
#include "CapturedOutput.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "media/shotcard/ExifFixtures.h"
#include "support/JpegHeaderReading.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include <jpeglib.h>

namespace vistrel::cli {
namespace {

// Runs the command in this process and returns its exit status. What it printed to standard error
// replaces the contents of errors, for use in a failure message; its standard output is dropped.
int runQuietly(int (*command)(const QStringList &), const QStringList &arguments, std::string &errors)
{
    const test::CapturedOutput run = test::runCapturingOutput(command, arguments);
    errors = run.err;
    return run.status;
}

// The value of one Exif tag in an encoded picture, as exiv2 prints it: a rational comes out as
// "1/125". A missing tag gives an empty string, which is how the test below checks that no tags
// were written.
std::string exifText(const QByteArray &bytes, const char *key)
{
    auto file = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(bytes.constData()),
                                          static_cast<long>(bytes.size()));
    // The Exif data stays empty until the metadata has been read, so this must come before the
    // lookup.
    file->readMetadata();
    const auto it = file->exifData().findKey(Exiv2::ExifKey(key));
    return it == file->exifData().end() ? std::string() : it->toString();
}

// A camera's tags, with where the photo was taken, added to an encoded picture.
QByteArray withCameraTags(const QByteArray &picture)
{
    return test::withMetadata(
        picture,
        [](Exiv2::ExifData &exif) {
            exif["Exif.Image.Make"] = "FUJIFILM";
            exif["Exif.Image.Model"] = "X-T5";
            exif["Exif.Photo.LensModel"] = "XF23mmF1.4 R LM WR";
            exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 125);
            exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
            exif["Exif.Photo.DateTimeOriginal"] = "2025:06:01 09:30:00";
            // The location goes into Exif, XMP and IPTC alike, so that a tool which cleans only
            // one of them is caught.
            test::addLocation(exif);
        },
        [](Exiv2::XmpData &xmp) { test::addLocation(xmp); }, [](Exiv2::IptcData &iptc) { test::addLocation(iptc); });
}

// A detailed picture (detail costs bytes, so that the quality shows in the size).
QByteArray detailedPicture(const char *format)
{
    QImage image(1620, 1440, QImage::Format_RGB32);
    // The channels wrap round at 256, each at its own rate: red is 252 at x = 36 and 3 at x = 37.
    // Such jumps are what compresses badly.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256)); // detail costs bytes
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so there the 95 changes only how hard the data is compressed; for JPEG it
    // is the picture quality.
    image.save(&buffer, format, 95);
    return bytes;
}

// Runs each case twice, first with the default options and then at quality 60 with the metadata
// kept. The order matters: the first run leaves its file in best, and the second is measured
// against it.
TEST(FileQuality, QualityKeepsFullChromaAndKeepMetadataNeverTheLocation)
{
    QTemporaryDir folder;
    // Each tool's fast JPEG path and the general one (a PNG with the same tags) alike.
    const QString photo = folder.filePath(QStringLiteral("DSCF0001.jpg"));
    const QString png = folder.filePath(QStringLiteral("DSCF0001.png"));
    for (const auto &[path, format] : {std::pair{photo, "JPEG"}, std::pair{png, "PNG"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(withCameraTags(detailedPicture(format)));
    }
    const struct {
        int (*command)(const QStringList &);
        const char *name;
        QString photo;
        QStringList options;
        // The one output file that is read back; the other files of a run are not looked at.
        const char *file;
    } cases[] = {
        {runGridCommand, "grid", photo, {"--layout", "1x3"}, "tile-1.jpg"},
        {runPanoramaCommand, "panorama", photo, {"--ratio", "1:1"}, "slide-2.jpg"},
        {runSquareCommand, "square", photo, {"--ratio", "1:1"}, "square-1.jpg"},
        {runSquareCommand, "square-png", png, {"--ratio", "1:1"}, "square-1.jpg"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        QByteArray best;
        for (const auto &variant : {QStringList{}, QStringList{"--quality", "60", "--keep-metadata"}}) {
            // The number of extra arguments, 0 or 3, tells the two runs apart: the grid writes to
            // grid-0 and then to grid-3, so neither run meets the other's files.
            const QString out = folder.filePath(QStringLiteral("%1-%2").arg(entry.name).arg(variant.size()));
            std::string errors;
            ASSERT_EQ(runQuietly(entry.command, QStringList{entry.photo, "-o", out} + entry.options + variant, errors),
                      0)
                << errors;
            const QByteArray bytes = test::readFile(QDir(out).filePath(QLatin1String(entry.file)));
            const test::JpegHeader header = test::readJpegHeader(bytes);
            ASSERT_TRUE(header.readable);
            EXPECT_EQ(header.components, 3);
            EXPECT_TRUE(header.fullChroma) << "4:4:4 at every quality";
            // Reading the header does not touch the pixels, so the file is also decoded in full
            // with Qt, and the two readers must agree on its size.
            QImageReader reader(QDir(out).filePath(QLatin1String(entry.file)));
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.size(), QSize(header.width, header.height));
            if (variant.isEmpty()) {
                best = bytes;
                EXPECT_EQ(exifText(bytes, "Exif.Image.Make"), "") << "no tags unless asked";
                continue;
            }
            // With a first file of 900,000 bytes, the second must stay below 600,000. A quality
            // option that was ignored would leave the sizes about equal and fail here.
            EXPECT_LT(bytes.size(), best.size() * 2 / 3) << "quality 60 is clearly smaller than 100";
            EXPECT_EQ(exifText(bytes, "Exif.Image.Make"), "FUJIFILM");
            EXPECT_EQ(exifText(bytes, "Exif.Image.Model"), "X-T5");
            EXPECT_EQ(exifText(bytes, "Exif.Photo.LensModel"), "XF23mmF1.4 R LM WR");
            EXPECT_EQ(exifText(bytes, "Exif.Photo.ExposureTime"), "1/125");
            EXPECT_EQ(exifText(bytes, "Exif.Photo.DateTimeOriginal"), "2025:06:01 09:30:00");
            // This tag describes the written file, so it is compared with the width libjpeg read
            // from that file and not with the 1620 pixels of the source photo.
            EXPECT_EQ(exifText(bytes, "Exif.Photo.PixelXDimension"), std::to_string(header.width));
            // Comparing the whole list with an empty one makes a failure print the keys that were
            // left behind.
            EXPECT_EQ(test::locationKeys(bytes), std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace vistrel::cli
