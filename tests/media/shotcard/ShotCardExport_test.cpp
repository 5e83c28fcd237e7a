#include "ExifFixtures.h"

#include "media/ExportWriter.h"
#include "media/shotcard/ShotCardExport.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>

namespace vistrel {
namespace {

QByteArray photoWithLocation()
{
    return test::withMetadata(
        test::plainJpeg(400, 300),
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
    for (const char *key : {"Exif.GPSInfo.GPSLatitude", "Xmp.exif.GPSLatitude", "Xmp.photoshop.City",
                            "Xmp.iptc.Location", "Iptc.Application2.City"})
        ASSERT_NE(std::find(sourceLocation.begin(), sourceLocation.end(), key), sourceLocation.end()) << key;
    QImage photo = QImage::fromData(source);
    ASSERT_FALSE(photo.isNull());
    ShotCardConfiguration configuration;
    configuration.padding = ShotCardPadding::medium;
    const QList<QUrl> files = exportShotCard(photo, extractShotCardMetadata(source), configuration, source);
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
    const auto text = [&](const char *key) {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        return it == exif.end() ? std::string("<absent>") : it->toString();
    };
    EXPECT_EQ(text("Exif.Image.Make"), "FUJIFILM");
    EXPECT_EQ(text("Exif.Image.Model"), "X-T5");
    EXPECT_EQ(text("Exif.Photo.LensModel"), "XF35mmF1.4 R");
    EXPECT_EQ(text("Exif.Photo.ExposureTime"), "1/500");
    EXPECT_EQ(text("Exif.Photo.FNumber"), "14/10");
    EXPECT_EQ(text("Exif.Photo.ISOSpeedRatings"), "200");
    EXPECT_EQ(text("Exif.Photo.DateTimeOriginal"), "2024:03:15 14:22:05");
    EXPECT_EQ(text("Exif.Image.Orientation"), "1");
    EXPECT_EQ(text("Exif.Image.Software"), "Vistrel " VISTREL_VERSION);
    EXPECT_EQ(test::locationKeys(written), std::vector<std::string>{});
    const auto creator = image->xmpData().findKey(Exiv2::XmpKey("Xmp.dc.creator"));
    ASSERT_NE(creator, image->xmpData().end()) << "the XMP packet is kept, without the location";
    EXPECT_EQ(creator->toString(), "Ana");

    // The export carries what the strip was made from.
    const ShotCardMetadata reread = extractShotCardMetadata(written);
    EXPECT_EQ(reread.model, "X-T5");
    EXPECT_EQ(reread.shutterSpeed, "1/500s");
    removeExportedFiles(files);
}

TEST(ShotCardExport, APhotoOfOnePixelWritesNothing)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    EXPECT_TRUE(exportShotCard(dot, {}, {}, std::nullopt).isEmpty());
    EXPECT_EQ(shotCardSoftwareName(), "Vistrel " VISTREL_VERSION);
}

} // namespace
} // namespace vistrel
