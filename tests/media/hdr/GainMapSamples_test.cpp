// The gain maps of real HDR photos (../shared/testdata/hdr), read and checked against what the
// format notes say of each sample and against readers that are not this program's: exiftool for
// the tags and the MPF pictures' bytes, the ISO 21496-1 dump and the HEIF item lister of
// ../shared/tools/hdr, heif-convert for a HEIF's auxiliary picture.

#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/ReadAt.h"
#include "media/hdr/GainMapReader.h"
#include "media/hdr/IsoGainMapBlock.h"

#include "support/HdrSamples.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

struct Sample {
    const char *file;
    GainMapSource source;
    PixelSize mapSize; // upright
    int channels;      // of the map's pixels
    int metadataChannels;
    double headroomStops; // as ../shared/HDR-NOTES.md and the samples' list give it
};

const Sample hdrSamples[] = {
    {"libavif__paris_exif_xmp_gainmap_littleendian.jpg", GainMapSource::ultraHdr, {512, 384}, 1, 3, 3.5},
    {"libavif__paris_exif_xmp_gainmap_bigendian.jpg", GainMapSource::ultraHdr, {512, 384}, 1, 3, 3.5},
    {"libavif__seine_sdr_gainmap_srgb.jpg", GainMapSource::adobeJpeg, {400, 300}, 3, 3, 1.3},
    {"libgd__uhdr_sample.jpg", GainMapSource::isoJpeg, {1280, 720}, 3, 3, 2.300448417663574},
    // Tag 33 = 1.5189 and tag 48 = 0: 3 - 70 * 0 stops.
    {"libavif__apple_gainmap_old.jpg", GainMapSource::appleJpeg, {192, 256}, 1, 1, 3.0},
    // Its XMP headroom (4.532783, linear) wins over the maker note's, which it disagrees with.
    {"libavif__apple_gainmap_new.jpg", GainMapSource::appleJpeg, {192, 256}, 1, 1, std::log2(4.532783)},
    // Tag 33 = 0.8786 and no tag 48: 1.8 - 20 * 0 stops.
    {"pillow_heif__pug_iphone13pro_hdrgainmap.heic", GainMapSource::appleHeic, {2016, 1512}, 1, 1, 1.8},
    // The tone-map item's 9646899 / 4194304 (2.3) stops.
    {"pillow_heif__aux_YCbCr_samsung_s25u_hdrgainmap.heic",
     GainMapSource::heifToneMap,
     {1000, 462},
     1,
     1,
     9646899.0 / 4194304.0},
};

// The gain map of a file as `vistrel metadata` reads it: from the file, in parts.
GainMapReading readFromFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const GainMapReading reading = readGainMap(readAtDescriptor(fd), std::uint64_t(QFileInfo(path).size()));
    ::close(fd);
    return reading;
}

TEST(GainMapSamples, EachSampleReadsWithItsMapSizeChannelsAndHeadroom)
{
    ASSERT_TRUE(QDir(QString::fromUtf8(hdrSampleFolder)).exists())
        << "the HDR samples are not at " << hdrSampleFolder << " (../shared/testdata/hdr beside the project)";
    for (const Sample &sample : hdrSamples) {
        SCOPED_TRACE(sample.file);
        const QByteArray bytes = readFile(hdrSample(sample.file));
        ASSERT_FALSE(bytes.isEmpty());
        const GainMapReading reading = readGainMap(byteView(bytes));
        ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
        const GainMap &map = *reading.gainMap;
        EXPECT_EQ(map.source, sample.source) << gainMapSourceKey(map.source);
        EXPECT_EQ(map.size.width, sample.mapSize.width);
        EXPECT_EQ(map.size.height, sample.mapSize.height);
        EXPECT_EQ(map.channels, sample.channels);
        EXPECT_EQ(map.metadata.channelCount, sample.metadataChannels);
        EXPECT_NEAR(map.metadata.headroomStops(), sample.headroomStops, 1e-6);
        EXPECT_EQ(map.orientation, 1);

        // The file read in parts finds the same.
        const GainMapReading fromFile = readFromFile(hdrSample(sample.file));
        ASSERT_TRUE(fromFile.gainMap);
        EXPECT_EQ(fromFile.gainMap->metadata, map.metadata);
        EXPECT_EQ(fromFile.gainMap->offset, map.offset);
        EXPECT_EQ(fromFile.gainMap->item, map.item);

        // The decoded photo carries the map's pixels when asked, and only then.
        DecodeOptions options;
        EXPECT_FALSE(decodePhoto(bytes, options).photo->gainMap);
        options.gainMap = true;
        const DecodeResult decoded = decodePhoto(bytes, options);
        ASSERT_TRUE(decoded) << decoded.error.toStdString();
        ASSERT_TRUE(decoded.photo->gainMap);
        const PhotoGainMap &photoMap = *decoded.photo->gainMap;
        ASSERT_TRUE(photoMap.map) << photoMap.sdrReason.toStdString();
        EXPECT_EQ(photoMap.pixels.size(), QSize(sample.mapSize.width, sample.mapSize.height));
        EXPECT_EQ(photoMap.pixels.format(), sample.channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    }
}

// The largest difference of any channel of any pixel of two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row), *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 3; ++i)
            largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    }
    return largest;
}

PhotoGainMap decodedMap(const QByteArray &bytes)
{
    DecodeOptions options;
    options.gainMap = true;
    DecodeResult decoded = decodePhoto(bytes, options);
    return decoded && decoded.photo->gainMap ? *decoded.photo->gainMap : PhotoGainMap{};
}

TEST(GainMapSamples, AJpegMapIsTheMpfPictureExiftoolExtractsAndDecodesToItsPixels)
{
    for (const Sample &sample : hdrSamples) {
        if (QByteArray(sample.file).endsWith(".heic"))
            continue;
        SCOPED_TRACE(sample.file);
        const QByteArray bytes = readFile(hdrSample(sample.file));
        const QByteArray extracted = programOutput("exiftool", {"-b", "-MPImage2", hdrSample(sample.file)});
        const PhotoGainMap map = decodedMap(bytes);
        ASSERT_TRUE(map.map) << map.sdrReason.toStdString();
        EXPECT_EQ(bytes.mid(qsizetype(map.map->offset), qsizetype(map.map->length)), extracted)
            << "the map's bytes are where exiftool's reading of the MPF index puts them";
        // Qt's JPEG reader, on exiftool's bytes. The two decoders may round an 8 x 8 block's
        // colours by one step differently (their colour upsampling differs).
        const QImage independent = QImage::fromData(extracted, "JPEG");
        ASSERT_EQ(independent.size(), map.pixels.size());
        EXPECT_EQ(independent.isGrayscale(), sample.channels == 1);
        EXPECT_LE(largestDifference(independent, map.pixels), sample.channels == 1 ? 0 : 2);
    }
}

TEST(GainMapSamples, AHeifMapIsTheAuxiliaryPictureHeifConvertWrites)
{
    QTemporaryDir folder;
    const struct {
        const char *file;
        const char *written; // heif-convert's name of the auxiliary picture
    } cases[] = {
        {"pillow_heif__pug_iphone13pro_hdrgainmap.heic", "photo-urn_com_apple_photo_2020_aux_hdrgainmap.png"},
        {"pillow_heif__aux_YCbCr_samsung_s25u_hdrgainmap.heic", "photo-urn_com_samsung_photo_2024_aux_hdrgainmap.png"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.file);
        programOutput("heif-convert",
                      {"--with-aux", "--no-colons", "--quiet", hdrSample(entry.file), folder.filePath("photo.png")});
        const QImage independent(folder.filePath(entry.written));
        const PhotoGainMap map = decodedMap(readFile(hdrSample(entry.file)));
        ASSERT_TRUE(map.map) << map.sdrReason.toStdString();
        ASSERT_EQ(independent.size(), map.pixels.size());
        // heif-convert writes the grey map as RGB; Samsung's map is coded in colour, and its one
        // channel is the luma of that colour, which is grey to within a step.
        EXPECT_LE(largestDifference(independent, map.pixels.convertToFormat(QImage::Format_RGB888)), 1);
    }
}

// Each hdrgm value of the map's XMP as exiftool reads it, for channel C (a value given once is
// every channel's), or the format's default when the XMP leaves it out.
double hdrgmValue(const QJsonObject &tags, const char *name, int c, double fallback)
{
    const QJsonValue value = tags[QStringLiteral("Doc2:XMP-hdrgm:") + name];
    if (value.isUndefined())
        return fallback;
    return value.isArray() ? value.toArray().at(c).toDouble() : value.toDouble();
}

TEST(GainMapSamples, HdrgmValuesAreTheMapXmpsAsExiftoolReadsThem)
{
    for (const char *file : {"libavif__paris_exif_xmp_gainmap_littleendian.jpg",
                             "libavif__paris_exif_xmp_gainmap_bigendian.jpg", "libavif__seine_sdr_gainmap_srgb.jpg"}) {
        SCOPED_TRACE(file);
        const QJsonObject tags = exiftoolRead(hdrSample(file), true);
        ASSERT_TRUE(tags.contains("Doc2:XMP-hdrgm:GainMapMax")) << "exiftool reads no hdrgm XMP in the map";
        const GainMapReading reading = readGainMap(byteView(readFile(hdrSample(file))));
        ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
        const GainMapMetadata &m = reading.gainMap->metadata;
        for (int c = 0; c < 3; ++c) {
            const GainMapChannel &channel = m.channel[std::size_t(c)];
            EXPECT_DOUBLE_EQ(channel.min, hdrgmValue(tags, "GainMapMin", c, 0));
            EXPECT_DOUBLE_EQ(channel.max, hdrgmValue(tags, "GainMapMax", c, 0));
            EXPECT_DOUBLE_EQ(channel.gamma, hdrgmValue(tags, "Gamma", c, 1));
            EXPECT_DOUBLE_EQ(channel.baseOffset, hdrgmValue(tags, "OffsetSDR", c, 1.0 / 64));
            EXPECT_DOUBLE_EQ(channel.alternateOffset, hdrgmValue(tags, "OffsetHDR", c, 1.0 / 64));
        }
        EXPECT_DOUBLE_EQ(m.baseHeadroom, hdrgmValue(tags, "HDRCapacityMin", 0, 0));
        EXPECT_DOUBLE_EQ(m.alternateHeadroom, hdrgmValue(tags, "HDRCapacityMax", 0, 0));
        EXPECT_FALSE(m.backwardDirection);
    }
}

TEST(GainMapSamples, IsoValuesAreTheMapBlocksAsTheIsoDumpReadsThem)
{
    // The dump prints a Python dictionary a block; Python turns them into JSON.
    const QByteArray dumped = programOutput(
        "python3",
        {"-c",
         "import ast, json, subprocess, sys\n"
         "out = subprocess.run([sys.executable] + sys.argv[1:], capture_output=True, text=True, check=True).stdout\n"
         "print(json.dumps([ast.literal_eval(line.split(': ', 1)[1]) for line in out.splitlines()]))",
         hdrTool("iso21496_dump.py"), hdrSample("libgd__uhdr_sample.jpg")});
    const QJsonArray blocks = QJsonDocument::fromJson(dumped).array();
    ASSERT_EQ(blocks.size(), 2) << dumped.toStdString();
    EXPECT_TRUE(blocks[0].toObject()["version_only"].toBool()) << "the primary's block holds the versions only";
    const QJsonObject block = blocks[1].toObject();
    const GainMapReading reading = readGainMap(byteView(readFile(hdrSample("libgd__uhdr_sample.jpg"))));
    ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
    const GainMapMetadata &m = reading.gainMap->metadata;
    EXPECT_EQ(m.channelCount, block["channels"].toInt());
    EXPECT_EQ(m.useBaseColourSpace, block["use_base_colour_space"].toBool());
    EXPECT_EQ(m.backwardDirection, block["backward_direction"].toBool());
    EXPECT_DOUBLE_EQ(m.baseHeadroom, block["base_hdr_headroom"].toDouble());
    EXPECT_DOUBLE_EQ(m.alternateHeadroom, block["alternate_hdr_headroom"].toDouble());
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const QJsonObject channel = block[QStringLiteral("c%1").arg(c)].toObject();
        const GainMapChannel &ours = m.channel[std::size_t(c)];
        EXPECT_DOUBLE_EQ(ours.min, channel["gain_map_min"].toDouble());
        EXPECT_DOUBLE_EQ(ours.max, channel["gain_map_max"].toDouble());
        EXPECT_DOUBLE_EQ(ours.gamma, channel["gamma"].toDouble());
        EXPECT_DOUBLE_EQ(ours.baseOffset, channel["base_offset"].toDouble());
        EXPECT_DOUBLE_EQ(ours.alternateOffset, channel["alternate_offset"].toDouble());
    }
}

TEST(GainMapSamples, AppleHeadroomIsTheMakerNoteOrXmpValueExiftoolReadsThroughTheFormula)
{
    // exiftool names tag 33 HDRHeadroom and tag 48 HDRGain; the notes give the headroom they make.
    const struct {
        const char *file;
        double tag33;
        std::optional<double> tag48;
        std::optional<double> xmpHeadroom; // the map's HDRGainMapHeadroom, linear
    } cases[] = {
        {"libavif__apple_gainmap_old.jpg", 1.518931985, 0.0, std::nullopt},
        {"libavif__apple_gainmap_new.jpg", 1.518931985, 0.0, 4.532783},
        {"pillow_heif__pug_iphone13pro_hdrgainmap.heic", 0.8786434536, std::nullopt, std::nullopt},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.file);
        const QJsonObject tags = exiftoolRead(hdrSample(entry.file), true);
        EXPECT_NEAR(tags["Apple:HDRHeadroom"].toDouble(), entry.tag33, 1e-9);
        EXPECT_EQ(tags.contains("Apple:HDRGain"), entry.tag48.has_value());
        if (entry.tag48) {
            EXPECT_EQ(tags["Apple:HDRGain"].toDouble(), *entry.tag48);
        }
        const QString xmpKey = QString::fromLatin1(QByteArray(entry.file).endsWith(".heic") ? "Doc1" : "Doc2") +
                               ":XMP-HDRGainMap:HDRGainMapVersion";
        EXPECT_TRUE(tags.contains(xmpKey)) << "the map's XMP says it is a valid Apple gain map";
        EXPECT_EQ(tags.contains("Doc2:XMP-HDRGainMap:HDRGainMapHeadroom"), entry.xmpHeadroom.has_value());
        const GainMapReading reading = readGainMap(byteView(readFile(hdrSample(entry.file))));
        ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
        // As ISO metadata: the map kept as it is, from no boost to the whole headroom.
        const GainMapMetadata &m = reading.gainMap->metadata;
        const double stops = entry.xmpHeadroom ? std::log2(*entry.xmpHeadroom)
                             : entry.tag33 < 1 ? 1.8 - 20 * entry.tag48.value_or(0)
                                               : 3.0 - 70 * entry.tag48.value_or(0);
        EXPECT_NEAR(m.alternateHeadroom, stops, 1e-9);
        EXPECT_EQ(m.baseHeadroom, 0);
        EXPECT_EQ(m.channel[0], (GainMapChannel{0, m.alternateHeadroom, 1, 0, 0}));
    }
}

TEST(GainMapSamples, ASamsungMapHasTheValuesOfItsToneMapItemAsTheHeifListerPrintsIt)
{
    const QString file = hdrSample("pillow_heif__aux_YCbCr_samsung_s25u_hdrgainmap.heic");
    // "item 38 construction 1 bytes 62: 00...": the tone-map item, from the meta box's own data.
    const QByteArray printed = programOutput("python3", {hdrTool("heif_items.py"), file, "38"}).trimmed();
    const qsizetype colon = printed.lastIndexOf(": ");
    ASSERT_GT(colon, 0) << printed.toStdString();
    const QByteArray payload = QByteArray::fromHex(printed.mid(colon + 2));
    const IsoGainMapBlock block = readToneMapItem(byteView(payload));
    ASSERT_EQ(block.kind, IsoGainMapBlock::Kind::metadata) << block.problem;
    const GainMapReading reading = readGainMap(byteView(readFile(file)));
    ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
    EXPECT_EQ(reading.gainMap->metadata, block.metadata);
    EXPECT_EQ(reading.gainMap->item, 37u) << "the tone-map item's second input, the auxiliary picture";
    // The values the notes give: up to 2.3 stops, from no boost, gamma 1, no offsets.
    const GainMapMetadata &m = reading.gainMap->metadata;
    EXPECT_EQ(m.channelCount, 1);
    EXPECT_EQ(m.baseHeadroom, 0);
    EXPECT_NEAR(m.alternateHeadroom, 2.3, 1e-7);
    EXPECT_EQ(m.channel[0].min, 0);
    EXPECT_NEAR(m.channel[0].max, 2.3, 1e-7);
    EXPECT_EQ(m.channel[0].gamma, 1);
    EXPECT_EQ(m.channel[0].baseOffset, 0);
    EXPECT_EQ(m.channel[0].alternateOffset, 0);
    EXPECT_TRUE(m.useBaseColourSpace);
}

} // namespace
} // namespace vistrel
