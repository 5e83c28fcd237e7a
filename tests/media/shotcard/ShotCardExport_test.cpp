/*
 * Exports shot cards from a generated photo and reads the results back to check pixels, tags and
 * file names. The photo carries camera tags and a location in EXIF, XMP and IPTC, so one source
 * serves both the tests of what is kept and those of what is dropped. One test goes through the
 * decoded image, a second compares that route with the one fed by the JPEG's own bytes, and the
 * last covers a photo too small for a card. Exports land on disk as real files, so the tests that
 * write them remove them at the end.
 */
#include "ExifFixtures.h"

#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportFolders.h"
#include "media/export/ExportPipeline.h"
#include "media/shotcard/ShotCardExport.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace vistrel {
namespace {

// The location goes into three separate metadata blocks, since clearing one of them leaves the
// other two in place. The XMP creator is no location, which lets a test tell a filtered packet
// from one thrown away whole.
QByteArray photoWithLocation(const QByteArray &picture = test::plainJpeg(400, 300))
{
    return test::withMetadata(
        picture,
        [](Exiv2::ExifData &exif) {
            exif["Exif.Image.Make"] = "FUJIFILM";
            exif["Exif.Image.Model"] = "X-T5";
            exif["Exif.Image.Orientation"] = uint16_t(1);
            exif["Exif.Photo.LensModel"] = "XF35mmF1.4 R";
            exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(200);
            exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 500);
            exif["Exif.Photo.FNumber"] = Exiv2::URational(14, 10);
            exif["Exif.Photo.FocalLength"] = Exiv2::URational(35, 1);
            exif["Exif.Photo.DateTimeOriginal"] = "2024:03:15 14:22:05";
            test::addLocation(exif);
        },
        [](Exiv2::XmpData &xmp) {
            xmp["Xmp.dc.creator"] = "Ana";
            test::addLocation(xmp);
        },
        [](Exiv2::IptcData &iptc) { test::addLocation(iptc); });
}

TEST(ShotCardExport, KeepsCameraTagsAndDropsTheLocation)
{
    const QByteArray source = photoWithLocation();
    const std::vector<std::string> sourceLocation = test::locationKeys(source);
    // The source must really hold these keys, or the later check that the export has no location
    // keys would pass without proving anything.
    for (const char *key : {"Exif.GPSInfo.GPSLatitude", "Xmp.exif.GPSLatitude", "Xmp.photoshop.City",
                            "Xmp.iptc.Location", "Iptc.Application2.City"})
        ASSERT_NE(std::find(sourceLocation.begin(), sourceLocation.end(), key), sourceLocation.end()) << key;
    QImage photo = QImage::fromData(source);
    ASSERT_FALSE(photo.isNull());
    ShotCardConfiguration configuration;
    configuration.padding = ShotCardPadding::medium;
    // Medium padding takes 12 pixels from each side of the 400 pixel width, leaving 376, and 376 x
    // 300 / 400 gives the photo height of 282.
    const ExportResult result = exportShotCard(photo, extractShotCardMetadata(byteView(source)), configuration, source);
    EXPECT_TRUE(result.written());
    const QList<QUrl> &files = result.files;
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].toLocalFile().endsWith("/shotcard-1.jpg"));

    QFile file(files[0].toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(QImage::fromData(written).size(), QSize(400, 342)); // pad 12 + photo 282 + strip 48

    auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(written.constData()), long(written.size()));
    image->readMetadata();
    const Exiv2::ExifData &exif = image->exifData();
    // findKey returns end() for a missing tag, which must not be dereferenced. The marker text
    // turns that case into an ordinary mismatch that names what was found.
    const auto text = [&](const char *key) {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        return it == exif.end() ? std::string("<absent>") : it->toString();
    };
    EXPECT_EQ(text("Exif.Image.Make"), "FUJIFILM");
    EXPECT_EQ(text("Exif.Image.Model"), "X-T5");
    EXPECT_EQ(text("Exif.Photo.LensModel"), "XF35mmF1.4 R");
    EXPECT_EQ(text("Exif.Photo.ExposureTime"), "1/500");
    // The fraction comes back as it was stored, not reduced to 7/5.
    EXPECT_EQ(text("Exif.Photo.FNumber"), "14/10");
    EXPECT_EQ(text("Exif.Photo.ISOSpeedRatings"), "200");
    EXPECT_EQ(text("Exif.Photo.DateTimeOriginal"), "2024:03:15 14:22:05");
    EXPECT_EQ(text("Exif.Image.Orientation"), "1");
    EXPECT_EQ(text("Exif.Image.Software"), "Vistrel " VISTREL_VERSION);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // keys that remain.
    EXPECT_EQ(test::locationKeys(written), std::vector<std::string>{});
    const auto creator = image->xmpData().findKey(Exiv2::XmpKey("Xmp.dc.creator"));
    ASSERT_NE(creator, image->xmpData().end()) << "the XMP packet is kept, without the location";
    EXPECT_EQ(creator->toString(), "Ana");

    // The export carries what the strip was made from.
    const ShotCardMetadata reread = extractShotCardMetadata(byteView(written));
    EXPECT_EQ(reread.model, "X-T5");
    EXPECT_EQ(reread.shutterSpeed, "1/500s");
    removeExportedFiles(files);
}

// Returns a copy, because exifData() refers into the image object, which is destroyed when this
// function ends.
Exiv2::ExifData exifOf(const QString &path)
{
    auto image = Exiv2::ImageFactory::open(path.toStdString());
    image->readMetadata();
    return image->exifData();
}

std::string textOf(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    return it == exif.end() ? std::string("<absent>") : it->toString();
}

// Straight from the JPEG's bytes the picture is the one drawn whole from the decoded photo: the
// same pixels, the strip's text and logo included, and the same tags. Padding, which scales the
// photo, is left to the general path.
TEST(ShotCardExport, FromTheJpegEqualsThePictureDrawnWhole)
{
    // Each channel follows its own ramp, so a shifted, swapped or misplaced block changes pixel
    // values. The mask wraps the ramps: at x = 52 red is 260 & 255 = 4.
    QImage picture(640, 520, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 5) & 255, (y * 3) & 255, (x + y) & 255));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG", 90));
    const QByteArray source = photoWithLocation(buffer.data());
    // The general route starts from these decoded pixels, while the other route is given the
    // undecoded bytes in source.
    const DecodeResult decoded = decodePhoto(source);
    ASSERT_TRUE(decoded);
    const ShotCardMetadata metadata = extractShotCardMetadata(byteView(source));

    ShotCardConfiguration handleOnDark;
    handleOnDark.userHandle = "@ana.photos";
    handleOnDark.cameraInfoAlignment = ShotCardEdge::leading;
    handleOnDark.background = ShotCardColor{0.1, 0.1, 0.12, 1};
    ShotCardConfiguration plain;
    plain.showCameraInfo = false;
    plain.showExif = false;
    for (const ShotCardConfiguration &configuration : {ShotCardConfiguration(), handleOnDark, plain}) {
        SCOPED_TRACE(configuration.userHandle);
        const QList<QUrl> whole = exportShotCard(decoded.photo->image, metadata, configuration, source).files;
        // Only the photo's size is passed here, not its pixels; those come from the JPEG source
        // given to writeExport.
        const std::optional<ExportPicture> card = shotCardPicture(picture.size(), metadata, configuration);
        ASSERT_TRUE(card);
        JpegSinkOptions tagged;
        // The tags are handed over separately, since the card itself is built from the size, the
        // metadata and the configuration.
        tagged.tags = shotCardTags(source);
        const ExportResult fromJpeg =
            writeExport({JpegFileSource{source}, {{*card}}, tagged}, {QStringLiteral("shotcard"), {}});
        const QList<QUrl> *fast = &fromJpeg.files;
        ASSERT_EQ(whole.size(), 1);
        ASSERT_TRUE(fromJpeg.written());
        ASSERT_EQ(fast->size(), 1);
        // Both files go through the same loader, so any difference in the pixels comes from the
        // files themselves. The comparison is exact, with no tolerance for JPEG loss.
        const DecodeResult a = loadPhotoFile(whole[0].toLocalFile()), b = loadPhotoFile((*fast)[0].toLocalFile());
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b.photo->image, a.photo->image);
        const Exiv2::ExifData tagsA = exifOf(whole[0].toLocalFile()), tagsB = exifOf((*fast)[0].toLocalFile());
        // A tag absent from both files also compares equal here, which is why the model is then
        // checked against its actual value.
        for (const char *key : {"Exif.Image.Model", "Exif.Image.Software", "Exif.Photo.PixelXDimension",
                                "Exif.Photo.PixelYDimension", "Exif.Image.Orientation"})
            EXPECT_EQ(textOf(tagsB, key), textOf(tagsA, key)) << key;
        EXPECT_EQ(textOf(tagsB, "Exif.Image.Model"), "X-T5");
        EXPECT_EQ(textOf(tagsB, "Exif.GPSInfo.GPSLatitude"), "<absent>");
        removeExportedFiles(whole);
        removeExportedFiles(*fast);
    }

    // Callers must be ready for an empty result: with padding there is no card for the direct
    // route, and exportShotCard has to be used instead.
    ShotCardConfiguration padded;
    padded.padding = ShotCardPadding::medium;
    EXPECT_FALSE(shotCardPicture(picture.size(), metadata, padded).has_value());
}

// Both entry points must refuse this size: the export reports failure with no files or reports,
// and shotCardPicture returns nothing.
TEST(ShotCardExport, APhotoOfOnePixelWritesNothing)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    const ExportResult result = exportShotCard(dot, {}, {}, std::nullopt);
    EXPECT_EQ(result.status, ExportResult::Status::failed);
    EXPECT_TRUE(result.files.isEmpty());
    EXPECT_TRUE(result.reports.isEmpty());
    EXPECT_FALSE(shotCardPicture(dot.size(), {}, {}).has_value());
    EXPECT_EQ(exportSoftwareName(), "Vistrel " VISTREL_VERSION);
}

} // namespace
} // namespace vistrel
