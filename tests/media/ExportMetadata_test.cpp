/*
 * Exports pictures as tagged JPEGs and reads the files back with exiv2 to see which of a source
 * photo's tags were carried, replaced or dropped. The tests build source bytes (JPEG, WebP or
 * HEIF, some of them damaged) and hand them to writeWithTags, which runs the export pipeline on
 * one whole picture. The written file is then compared with the tags put into the source, and
 * exportMetadataLosses is asked about the same bytes separately. The last test lowers a limit of
 * the whole process, so it has to put that back before it checks anything.
 */
#include "media/export/ExportMetadata.h"

#include "ExportFolderFixture.h"
#include "HostileFixtures.h"
#include "shotcard/ExifFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportPipeline.h"

#include <csignal>
#include <sys/resource.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// A phone photo's metadata: camera and exposure, a location in EXIF, XMP and IPTC, a thumbnail,
// and orientation 6.
QByteArray photoWithLocation()
{
    // The photo is made in two passes: the fixture puts the EXIF in while the JPEG is written,
    // then exiv2 adds XMP and IPTC to the finished bytes.
    JpegFixture fixture;
    fixture.exif = exifBlock([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Apple";
        exif["Exif.Image.Model"] = "iPhone 15 Pro";
        exif["Exif.Image.Orientation"] = uint16_t(6);
        exif["Exif.Photo.LensModel"] = "iPhone 15 Pro back triple camera 6.86mm f/1.78";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.Photo.FNumber"] = Exiv2::URational(178, 100);
        exif["Exif.Photo.ISOSpeedRatings"] = uint16_t(80);
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:18 17:42:09";
        exif["Exif.Photo.PixelXDimension"] = uint32_t(64);
        exif["Exif.Photo.PixelYDimension"] = uint32_t(48);
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        exif["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 2400/100";
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        exif["Exif.GPSInfo.GPSLongitude"] = "2/1 21/1 300/100";
        // Two tags are enough to give keys that contain "Thumbnail"; no thumbnail picture is set
        // here.
        exif["Exif.Thumbnail.Orientation"] = uint16_t(6);
        exif["Exif.Thumbnail.Compression"] = uint16_t(6);
    });
    const QByteArray jpeg = writeJpeg(quadrantImage(64, 48), fixture);

    // exiv2 reads the bytes in place, so jpeg has to outlive image.
    auto image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(jpeg.constData()), long(jpeg.size()));
    // Reading first is essential: writeMetadata replaces the metadata sections with what image
    // holds, so the fixture's EXIF would be erased if it had not been loaded.
    image->readMetadata();
    Exiv2::XmpData xmp;
    xmp["Xmp.exif.GPSLatitude"] = "48,51.4N";
    xmp["Xmp.exif.GPSLongitude"] = "2,21.05E";
    xmp["Xmp.photoshop.City"] = "Paris";
    xmp["Xmp.photoshop.Country"] = "France";
    xmp["Xmp.iptc.Location"] = "Quai de la Tournelle";
    xmp["Xmp.dc.creator"] = "Ana";
    image->setXmpData(xmp);
    Exiv2::IptcData iptc;
    iptc["Iptc.Application2.City"] = "Paris";
    iptc["Iptc.Application2.Byline"] = "Ana";
    image->setIptcData(iptc);
    image->writeMetadata();
    Exiv2::BasicIo &io = image->io();
    // The rewritten file now lies in the image's own io object, which must be opened before it can
    // be read.
    io.open();
    Exiv2::DataBuf buffer = io.read(long(io.size()));
    // The buffer frees its memory on return, so the bytes are copied into the array with an
    // explicit length, zero bytes included.
    return QByteArray(reinterpret_cast<const char *>(buffer.pData_), buffer.size_);
}

// Searches the key names, not the values, of EXIF, XMP and IPTC. The match is a case-sensitive
// substring: "GPS" finds both Exif.GPSInfo.GPSLatitude and Xmp.exif.GPSLatitude, and "City" finds
// the XMP and the IPTC city.
bool anyKeyContains(const ReadBack &metadata, const std::string &word)
{
    for (const auto &datum : metadata.exif) {
        if (datum.key().find(word) != std::string::npos)
            return true;
    }
    for (const auto &datum : metadata.xmp) {
        if (datum.key().find(word) != std::string::npos)
            return true;
    }
    for (const auto &datum : metadata.iptc) {
        if (datum.key().find(word) != std::string::npos)
            return true;
    }
    return false;
}

using ExportMetadataTest = ExportFolderTest;

// A picture written whole as the ShotCard's is: carrying the source photo's tags.
ExportResult writeWithTags(const QImage &picture, const std::optional<QByteArray> &source)
{
    // An empty source stands for a card without a photo: the software name is still handed over.
    // The empty folder argument below makes the pipeline create a new one.
    JpegSinkOptions sink;
    sink.tags = JpegSinkOptions::Tags{source, QStringLiteral("Vistrel 1.0")};
    return exportFrom(ImageSource{picture, {}}, ExportPlan::whole(picture.size()), QStringLiteral("shotcard"), {},
                      sink);
}

TEST_F(ExportMetadataTest, CameraTagsPassThroughAndTheLocationIsGone)
{
    const DecodeResult source = decodePhoto(photoWithLocation());
    ASSERT_TRUE(source);
    const ReadBack original = readMetadata(source.photo->sourceBytes);
    // Guards the test itself: if the source lacked one of these words, the checks for its absence
    // in the written file would pass without anything having been removed.
    for (const char *word : {"GPS", "City", "Country", "Location", "Thumbnail"})
        ASSERT_TRUE(anyKeyContains(original, word)) << word;
    // The card's size differs from the photo's 64 x 48, so a dimension tag copied from the source
    // can be told from one made for the card.
    QImage card(120, 90, QImage::Format_RGB32);
    card.fill(qRgb(250, 250, 250));
    card.setColorSpace(QColorSpace(QColorSpace::DisplayP3));

    const QList<QUrl> files = writeWithTags(card, source.photo->sourceBytes).files;
    ASSERT_EQ(files.size(), 1);
    const QString path = files[0].toLocalFile();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/shotcard-1.jpg")));
    EXPECT_TRUE(QFileInfo(path).path().startsWith(exportsRoot() + QStringLiteral("/shotcard/shotcard-share-")));

    const ReadBack metadata = readMetadata(path);
    EXPECT_EQ(metadata.text("Exif.Image.Make"), "Apple");
    EXPECT_EQ(metadata.text("Exif.Image.Model"), "iPhone 15 Pro");
    EXPECT_EQ(metadata.text("Exif.Photo.LensModel"), "iPhone 15 Pro back triple camera 6.86mm f/1.78");
    EXPECT_EQ(metadata.text("Exif.Photo.ExposureTime"), "1/250");
    EXPECT_EQ(metadata.text("Exif.Photo.FNumber"), "178/100");
    EXPECT_EQ(metadata.text("Exif.Photo.ISOSpeedRatings"), "80");
    EXPECT_EQ(metadata.text("Exif.Photo.DateTimeOriginal"), "2024:05:18 17:42:09");
    EXPECT_EQ(metadata.text("Xmp.dc.creator"), "Ana");
    EXPECT_TRUE(metadata.has("Iptc.Application2.Byline"));

    // These describe the card, not the photo. The source says orientation 6, a quarter turn;
    // carried over, it would make a viewer show the 120 x 90 card as 90 x 120. The pixel
    // dimensions likewise change from 64 x 48 to 120 x 90.
    EXPECT_EQ(metadata.text("Exif.Image.Orientation"), "1");
    EXPECT_EQ(metadata.text("Exif.Image.Software"), "Vistrel 1.0");
    EXPECT_EQ(metadata.text("Exif.Photo.PixelXDimension"), "120");
    EXPECT_EQ(metadata.text("Exif.Photo.PixelYDimension"), "90");

    for (const char *word : {"GPS", "City", "Country", "Location"})
        EXPECT_FALSE(anyKeyContains(metadata, word)) << word;
    // A thumbnail entry would describe the source photo, not the card.
    EXPECT_FALSE(anyKeyContains(metadata, "Thumbnail"));

    const DecodeResult written = loadPhotoFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written.photo->image.size(), QSize(120, 90)); // orientation 1: shown as rendered
    EXPECT_EQ(written.photo->iccProfile, QColorSpace(QColorSpace::DisplayP3).iccProfile());
}

TEST_F(ExportMetadataTest, WithoutOrWithDamagedSourceTheRequiredTagsAreStillThere)
{
    const QImage card = quadrantImage(40, 30);
    static const char damagedBytes[] = "II*\0\xff\xff\xff\x7f garbage";
    // The length comes from sizeof less the closing zero, because the bytes contain a zero
    // themselves and a plain string conversion would stop there, after three characters.
    const QByteArray damagedTiff(damagedBytes, sizeof damagedBytes - 1);
    JpegFixture damaged;
    damaged.exif = damagedTiff;
    // No source, bytes that are no image, and a readable JPEG with broken EXIF. The export has to
    // succeed for all three, but just the last has something to lose.
    const std::optional<QByteArray> sources[] = {std::nullopt, QByteArray("not a photo"), writeJpeg(card, damaged)};
    for (const auto &source : sources) {
        const QList<QUrl> files = writeWithTags(card, source).files;
        ASSERT_EQ(files.size(), 1);
        const ReadBack metadata = readMetadata(files[0].toLocalFile());
        EXPECT_EQ(metadata.text("Exif.Image.Orientation"), "1");
        EXPECT_EQ(metadata.text("Exif.Image.Software"), "Vistrel 1.0");
        EXPECT_FALSE(metadata.has("Exif.Photo.PixelXDimension")); // no EXIF IFD in the source, none made
    }
    // What was in the source and is not carried is named; nothing is when there was nothing.
    EXPECT_EQ(exportMetadataLosses(std::nullopt), QStringList());
    EXPECT_EQ(exportMetadataLosses(QByteArray("not a photo")), QStringList());
    EXPECT_EQ(exportMetadataLosses(sources[2]), QStringList{QStringLiteral("the EXIF could not be read")});
    // Poor source metadata does not count as an error of the app, so nothing is recorded.
    EXPECT_TRUE(m_analytics->errors().empty());
}

// An XMP packet as an APP1 segment right after the JPEG's start.
QByteArray withXmpSegment(const QByteArray &jpeg, const std::string &packet)
{
    // The identifier has 28 characters and a closing zero that belongs to it; the explicit 29
    // keeps that zero.
    const QByteArray payload = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + QByteArray::fromStdString(packet);
    // A JPEG segment's length counts its own two bytes but not the marker, high byte first. A
    // payload of 300 bytes gives 302, written as 0x01 0x2E. The field has 16 bits, so the payload
    // can be at most 65533 bytes.
    const int length = int(payload.size()) + 2;
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + payload + jpeg.mid(2);
}

// Serialises an XMP packet with a single property, whose value shows later whether the XMP
// arrived. The same text serves as a JPEG segment, a WebP chunk and a HEIF item.
std::string creatorPacket(const char *creator)
{
    Exiv2::XmpData xmp;
    xmp["Xmp.dc.creator"] = creator;
    std::string packet;
    Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat);
    return packet;
}

// exiv2 reads a photo whole or not at all; a damaged part is read on its own, the others kept.
TEST_F(ExportMetadataTest, ADamagedExifIsNamedAndTheXmpBesideItCarried)
{
    JpegFixture damaged;
    damaged.exif = QByteArray("XX*\0\x08\0\0\0\0\0", 10); // no byte-order mark
    // The XMP segment lands ahead of the broken EXIF, and both are in the file that the export
    // reads.
    const QByteArray source = withXmpSegment(writeJpeg(quadrantImage(40, 30), damaged), creatorPacket("Ana"));
    const QList<QUrl> files = writeWithTags(quadrantImage(40, 30), source).files;
    ASSERT_EQ(files.size(), 1);
    const ReadBack metadata = readMetadata(files[0].toLocalFile());
    EXPECT_EQ(metadata.text("Xmp.dc.creator"), "Ana");
    EXPECT_EQ(metadata.text("Exif.Image.Software"), "Vistrel 1.0");
    // One entry: the XMP that was carried is not listed as lost.
    EXPECT_EQ(exportMetadataLosses(source), QStringList{QStringLiteral("the EXIF could not be read")});
}

// ImageMagick 6 names a WebP's XMP chunk "XMP\0", which exiv2 skips: it is read as the XMP it is.
TEST_F(ExportMetadataTest, AWebpXmpChunkNamedAsImageMagick6NamesItIsCarried)
{
    const QImage picture = quadrantImage(40, 30);
    const QByteArray exif = exifBlock([](Exiv2::ExifData &tags) { tags["Exif.Image.Make"] = "IM6"; });
    // Built from the inside out: Qt's WebP, then the EXIF chunk, then the oddly named XMP chunk at
    // the end. The standard name ends in a space where this one has a zero byte, hence the
    // explicit length of 4.
    const QByteArray webp =
        withTrailingWebpChunk(withWebpExif(writeWithQt(picture, "webp"), exif, picture.size()), QByteArray("XMP\0", 4),
                              QByteArray::fromStdString(creatorPacket("Ana")));
    const QList<QUrl> files = writeWithTags(picture, webp).files;
    ASSERT_EQ(files.size(), 1);
    const ReadBack metadata = readMetadata(files[0].toLocalFile());
    // The EXIF must still come through when the XMP chunk beside it needs special handling.
    EXPECT_EQ(metadata.text("Exif.Image.Make"), "IM6");
    EXPECT_EQ(metadata.text("Xmp.dc.creator"), "Ana");
}

// A compact camera writes an IFD0 entry of type 0. Written back as it is, readers reject the
// whole directory (exiftool then reads no IFD0 and no EXIF IFD): it is left out, and said.
TEST_F(ExportMetadataTest, AnEntryOfNoTypeIsLeftOutAndTheRestCarried)
{
    JpegFixture camera;
    camera.exif = compactCameraExif();
    const QByteArray source = writeJpeg(quadrantImage(40, 30), camera);
    // Confirms that exiv2 really reads the entry with type 0 from the source; otherwise its
    // absence from the export would prove nothing.
    ASSERT_EQ(readMetadata(source).exif.findKey(Exiv2::ExifKey("Exif.Image.ImageDescription"))->typeId(), 0);

    const QList<QUrl> files = writeWithTags(quadrantImage(40, 30), source).files;
    ASSERT_EQ(files.size(), 1);
    const ReadBack metadata = readMetadata(files[0].toLocalFile());
    EXPECT_FALSE(metadata.has("Exif.Image.ImageDescription"));
    EXPECT_EQ(metadata.text("Exif.Image.Make"), "Compact");
    EXPECT_EQ(metadata.text("Exif.Image.Model"), "PowerShot");
    EXPECT_EQ(metadata.text("Exif.Photo.ExposureTime"), "1/60");
    // What remains must have a type in TIFF's own range, 1 (unsigned byte) to 13 (IFD), which
    // readers know how to size.
    for (const Exiv2::Exifdatum &datum : metadata.exif)
        EXPECT_TRUE(datum.typeId() >= Exiv2::unsignedByte && datum.typeId() <= Exiv2::tiffIfd) << datum.key();
    EXPECT_EQ(exportMetadataLosses(source), QStringList{QStringLiteral("1 EXIF tag has no known type")});
}

// A HEIF's EXIF and XMP items are read as libheif lists them, not by exiv2, which gave the card
// only its orientation and software for two kinds of file: a phone's HEIC whose colour profile's
// header gives another length than the profile has (exiv2 refuses the whole file, "Not a valid ICC
// Profile"), and any HEIC libheif writes (exiv2 finds no EXIF item in it).
TEST_F(ExportMetadataTest, AHeifKeepsItsTagsWhereverExiv2FindsThem)
{
    HeifFixture phone;
    phone.exif = exifBlock([](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Apple";
        exif["Exif.Image.Model"] = "iPhone 15 Pro";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 120);
        exif["Exif.Photo.DateTimeOriginal"] = "2024:05:18 17:42:09";
    });
    phone.xmp = QByteArray::fromStdString(creatorPacket("Ana"));
    // Copied after the EXIF and XMP are set, so both cases carry the same tags and differ in the
    // profile alone.
    HeifFixture badProfile = phone;
    badProfile.icc = QColorSpace(QColorSpace::SRgb).iccProfile() + QByteArray(4, '\0'); // 4 bytes past its length
    const struct {
        const char *name;
        HeifFixture fixture;
        bool exiv2Refuses;
    } cases[] = {{"a profile exiv2 refuses", badProfile, true}, {"as libheif writes it", phone, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray heif = writeHeif(quadrantImage(64, 48), c.fixture);
        ASSERT_FALSE(heif.isEmpty()) << "libheif has no HEVC encoder (libheif1's x265 plugin)";
        // First shows that exiv2 by itself does not deliver the tags, by throwing or by finding
        // none. Their presence in the export then has to come from the other way of reading.
        if (c.exiv2Refuses) {
            EXPECT_THROW(readMetadata(heif), Exiv2::Error); // the whole file, as exiv2 reads it
        } else {
            EXPECT_FALSE(readMetadata(heif).has("Exif.Image.Make"));
        }
        const QList<QUrl> files = writeWithTags(quadrantImage(64, 48), heif).files;
        ASSERT_EQ(files.size(), 1);
        const ReadBack metadata = readMetadata(files[0].toLocalFile());
        EXPECT_EQ(metadata.text("Exif.Image.Make"), "Apple");
        EXPECT_EQ(metadata.text("Exif.Image.Model"), "iPhone 15 Pro");
        EXPECT_EQ(metadata.text("Exif.Photo.ExposureTime"), "1/120");
        EXPECT_EQ(metadata.text("Exif.Photo.DateTimeOriginal"), "2024:05:18 17:42:09");
        EXPECT_EQ(metadata.text("Xmp.dc.creator"), "Ana");
        EXPECT_EQ(exportMetadataLosses(heif), QStringList());
    }
}

TEST_F(ExportMetadataTest, NullImageReturnsNothingAndAFailedWriteGivesTheFinalizeReport)
{
    // A null image is no failure to report: the status is merely something other than written,
    // with no file and no report.
    const ExportResult nothing = writeWithTags(QImage(), std::nullopt);
    EXPECT_NE(nothing.status, ExportResult::Status::written);
    EXPECT_TRUE(nothing.files.isEmpty());
    EXPECT_TRUE(nothing.reports.isEmpty());

    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // The soft limit alone is lowered, since an unprivileged process may raise that again up to
    // the hard limit. The card needs more than 512 bytes, so its write is cut off.
    tiny.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const ExportResult result = writeWithTags(quadrantImage(200, 200), std::nullopt);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handler are back before the checks, so a failing ASSERT that leaves the
    // test early cannot affect later ones.
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result.status, ExportResult::Status::failed);
    EXPECT_TRUE(result.files.isEmpty());
    ASSERT_EQ(result.reports.size(), 1);
    const ExportReport &report = result.reports[0];
    // A tagged file reports a fixed code and message for this step; the system's own text for
    // EFBIG goes into reason. Without tags, the same error is the code itself, as the pipeline's
    // full-disk test shows.
    EXPECT_EQ(report.failure.domain, "shotcard_file_write");
    EXPECT_EQ(report.failure.code, 90132);
    EXPECT_EQ(report.failure.message, "CGImageDestination finalize failed.");
    EXPECT_EQ(report.tool, Tool::shotCard);
    EXPECT_EQ(report.reason, QStringLiteral("File too large"));
    EXPECT_TRUE(m_analytics->errors().empty());
}

} // namespace
} // namespace vistrel
