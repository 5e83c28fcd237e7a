// The files of an HDR photo, read back with readers that are not this program's: Pillow's MPF
// index, the ISO 21496-1 dump, exiftool's MPF and XMP, ImageMagick's resampling of the source's
// gain map. The samples are ../shared/testdata/hdr, read from there.
#include "CapturedOutput.h"
#include "cli/Commands.h"
#include "media/ByteView.h"
#include "media/hdr/GainMapReader.h"
#include "support/HdrSamples.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vistrel {
namespace {

using namespace vistrel::test;
using namespace vistrel::cli;

struct ToolCase {
    const char *name;
    std::function<int(const QStringList &)> command;
    QStringList options;
    const char *prefix;
};

// Tests pick tools by index: 0 and 1, whose files are plain crops of the photo, for the resampling
// test, 2 and 3, which add bands or a strip, for the no-boost test. Keep the order, or change
// those indexes too.
const ToolCase toolCases[] = {
    {"grid", runGridCommand, {}, "tile"},
    {"panorama", runPanoramaCommand, {"--slides", "3"}, "slide"},
    {"square", runSquareCommand, {"--ratio", "16:9"}, "square"}, // bands above and below
    {"shotcard", runShotCardCommand, {}, "shotcard"},
};

// The ending matters as well as the name: sourceMap() takes the reference map of a .heic sample
// with heif-convert and of the others with exiftool.
const char *const samples[] = {
    "libgd__uhdr_sample.jpg",
    "libavif__paris_exif_xmp_gainmap_bigendian.jpg",
    "libavif__paris_exif_xmp_gainmap_littleendian.jpg",
    "libavif__seine_sdr_gainmap_srgb.jpg",
    "libavif__apple_gainmap_old.jpg",
    "libavif__apple_gainmap_new.jpg",
    "pillow_heif__pug_iphone13pro_hdrgainmap.heic",
    "pillow_heif__aux_YCbCr_samsung_s25u_hdrgainmap.heic",
};

// One picture of a file as Pillow's MPF reading finds it.
struct PillowImage {
    qint64 offset = 0, bytes = 0;
    QString mode;
    QSize size;
    bool hdrgm = false;
};

// Runs the script and turns each line that fits the pattern into one entry, in the order printed.
// A file for which no such line is printed gives an empty list, and the SDR tests take that as
// proof of a plain JPEG.
QList<PillowImage> pillowImages(const QString &path)
{
    const QString printed = QString::fromUtf8(programOutput("/usr/bin/python3", {hdrTool("pil_mpo_check.py"), path}));
    static const QRegularExpression line(QStringLiteral(
        R"(image \d+: file offset (\d+), (\d+) bytes, (\w+) \((\d+), (\d+)\), hdrgm in own XMP: (\w+))"));
    QList<PillowImage> images;
    for (auto it = line.globalMatch(printed); it.hasNext();) {
        const auto match = it.next();
        // The captures go in the order of the struct's fields, so a field moved there must move
        // here too. The script prints Python's booleans, hence the comparison with "True".
        images.append({match.captured(1).toLongLong(), match.captured(2).toLongLong(), match.captured(3),
                       QSize(match.captured(4).toInt(), match.captured(5).toInt()), match.captured(6) == "True"});
    }
    return images;
}

// The ISO 21496-1 blocks the dump prints: the primary's, and the one of the picture after it.
struct IsoDump {
    bool primaryVersionOnly = false;
    QString secondary; // the printed values
};

IsoDump isoDump(const QString &path)
{
    IsoDump dump;
    const QString printed = QString::fromUtf8(programOutput("python3", {hdrTool("iso21496_dump.py"), path}));
    for (const QString &line : printed.split('\n', Qt::SkipEmptyParts)) {
        // The space after the 0 ends the number, so that only the picture at offset 0 counts as
        // the primary. Any other "image@" line is taken for the map's, the last one winning if
        // there are several.
        if (line.startsWith("image@0 "))
            dump.primaryVersionOnly = line.contains("'version_only': True");
        else if (line.startsWith("image@"))
            dump.secondary = line;
    }
    return dump;
}

// Finds the first place where the quoted key is followed by a number. Keys that come once per
// channel therefore need the text cut down to one channel first. A missing key is a test failure,
// and the value is then 0 because the capture is empty.
double printedValue(const QString &text, const QString &key)
{
    const QRegularExpression value(QStringLiteral("'%1': ([-0-9.e+]+)").arg(key));
    const auto match = value.match(text);
    if (!match.hasMatch())
        ADD_FAILURE() << "no " << key.toStdString() << " in " << text.toStdString();
    return match.captured(1).toDouble();
}

// One hdrgm value of the map's XMP as exiftool reads it, for channel c.
double hdrgmValue(const QJsonObject &tags, const char *name, int c)
{
    const QJsonValue value = tags[QStringLiteral("Doc2:XMP-hdrgm:") + name];
    if (value.isUndefined())
        ADD_FAILURE() << "the map's XMP has no hdrgm:" << name;
    // XMP holds either a list with a value per channel or one value that serves all channels, so a
    // single number is returned whatever c is.
    return value.isArray() ? value.toArray().at(c).toDouble() : value.toDouble();
}

// The value of no boost of channel c, from the map's values as exiftool reads them.
int neutralValue(const QJsonObject &tags, int c)
{
    // The gains are base-2 logarithms, so no boost is 0. It is placed between min and max, raised
    // to gamma and scaled to a byte: min -1, max 3 and gamma 1 give 0.25 x 255 = 63.75, so 64. The
    // formula needs 0 to lie within min and max, and the two to differ.
    const double min = hdrgmValue(tags, "GainMapMin", c), max = hdrgmValue(tags, "GainMapMax", c);
    return int(std::lround(255 * std::pow((0 - min) / (max - min), hdrgmValue(tags, "Gamma", c))));
}

// Whether the file is an Ultra HDR JPEG by the independent readers, with the source's values.
void expectUltraHdr(const QString &path, const GainMapMetadata &expected, int channels)
{
    // The channels argument is the number of components in the map's picture, while
    // expected.channelCount is the number of channels in its metadata. They are checked apart, the
    // first against Pillow's mode, the second against the values printed.
    SCOPED_TRACE(path.toStdString());
    const qint64 fileSize = QFileInfo(path).size();
    const QList<PillowImage> images = pillowImages(path);
    // The list is indexed below, so a wrong count must stop here. The assertion leaves just this
    // helper: the calling test goes on with its next file.
    ASSERT_EQ(images.size(), 2) << "exactly the primary and its gain map";
    // Together these three leave no gap and no tail: a primary of 1000 bytes with a map of 200
    // means offsets 0 and 1000 in a file of 1200 bytes.
    EXPECT_EQ(images[0].offset, 0);
    EXPECT_EQ(images[1].offset, images[0].bytes) << "the map right after the primary";
    EXPECT_EQ(images[0].bytes + images[1].bytes, fileSize) << "nothing after the map";
    EXPECT_EQ(images[1].mode, channels == 1 ? "L" : "RGB");
    EXPECT_TRUE(images[1].hdrgm);

    const QJsonObject tags = exiftoolRead(path, true);
    EXPECT_EQ(tags["MPF0:NumberOfImages"].toInt(), 2);
    EXPECT_EQ(tags["MPImage2:MPImageStart"].toInteger(), images[1].offset);
    EXPECT_EQ(tags["MPImage2:MPImageLength"].toInteger(), images[1].bytes);
    EXPECT_EQ(tags["XMP-hdrgm:Version"].toDouble(), 1.0);
    EXPECT_EQ(tags["XMP-Container:DirectoryItemLength"].toInteger(), images[1].bytes)
        << "the GContainer item's length is the map's";
    const int count = expected.channelCount;
    for (int c = 0; c < count; ++c) {
        const GainMapChannel &e = expected.channel[size_t(c)];
        EXPECT_NEAR(hdrgmValue(tags, "GainMapMin", c), e.min, 1e-6);
        EXPECT_NEAR(hdrgmValue(tags, "GainMapMax", c), e.max, 1e-6);
        EXPECT_NEAR(hdrgmValue(tags, "Gamma", c), e.gamma, 1e-6);
        EXPECT_NEAR(hdrgmValue(tags, "OffsetSDR", c), e.baseOffset, 1e-9);
        EXPECT_NEAR(hdrgmValue(tags, "OffsetHDR", c), e.alternateOffset, 1e-9);
    }
    // The two headrooms belong to the map as a whole, so they are read once, outside the loop over
    // the channels.
    EXPECT_NEAR(tags["Doc2:XMP-hdrgm:HDRCapacityMin"].toDouble(), expected.baseHeadroom, 1e-6);
    EXPECT_NEAR(tags["Doc2:XMP-hdrgm:HDRCapacityMax"].toDouble(), expected.alternateHeadroom, 1e-6);
    EXPECT_EQ(tags["Doc2:XMP-hdrgm:BaseRenditionIsHDR"].toBool(), expected.backwardDirection);

    const IsoDump iso = isoDump(path);
    EXPECT_TRUE(iso.primaryVersionOnly);
    EXPECT_EQ(printedValue(iso.secondary, "channels"), count);
    // A flag printed as False and a flag not printed at all both count as false here.
    EXPECT_EQ(iso.secondary.contains("'use_base_colour_space': True"), expected.useBaseColourSpace);
    EXPECT_EQ(iso.secondary.contains("'backward_direction': True"), expected.backwardDirection);
    EXPECT_NEAR(printedValue(iso.secondary, "base_hdr_headroom"), expected.baseHeadroom, 1e-6);
    EXPECT_NEAR(printedValue(iso.secondary, "alternate_hdr_headroom"), expected.alternateHeadroom, 1e-6);
    for (int c = 0; c < count; ++c) {
        // Keeps the text after 'c0', 'c1' and so on, up to the first closing brace. Without the
        // cut, printedValue() would find the first channel's numbers for every channel. A channel
        // that is not printed leaves an empty text, and each lookup in it then fails.
        const QString channel = iso.secondary.section(QStringLiteral("'c%1'").arg(c), 1).section('}', 0, 0);
        const GainMapChannel &e = expected.channel[size_t(c)];
        EXPECT_NEAR(printedValue(channel, "gain_map_min"), e.min, 1e-6);
        EXPECT_NEAR(printedValue(channel, "gain_map_max"), e.max, 1e-6);
        EXPECT_NEAR(printedValue(channel, "gamma"), e.gamma, 1e-6);
        EXPECT_NEAR(printedValue(channel, "base_offset"), e.baseOffset, 1e-9);
        EXPECT_NEAR(printedValue(channel, "alternate_offset"), e.alternateOffset, 1e-9);
    }
}

// The gain map after a file's primary, as exiftool extracts it and Qt decodes it.
QImage extractedMap(const QString &path)
{
    // Grey maps are widened to three equal bytes per pixel, so the callers can compare grey and
    // colour maps with the same loops. A map that cannot be decoded stays null through the
    // conversion, which the callers check.
    const QImage map = QImage::fromData(programOutput("exiftool", {"-b", "-MPImage2", path}), "JPEG");
    if (map.isNull())
        ADD_FAILURE() << "no gain map in " << path.toStdString();
    return map.convertToFormat(QImage::Format_RGB888);
}

// The source's own gain map, upright, as exiftool (a JPEG's MPF picture) or heif-convert (a
// HEIF's auxiliary picture) writes it.
QImage sourceMap(const QString &sample, const QString &scratch)
{
    if (!sample.endsWith(".heic"))
        return extractedMap(sample);
    // The converter puts the auxiliary pictures beside photo.png, under names derived from it. The
    // scratch folder must be fresh for each sample, or the search below would also find the map of
    // an earlier one.
    programOutput("heif-convert", {"--with-aux", "--no-colons", "--quiet", sample, scratch + "/photo.png"});
    const QStringList maps = QDir(scratch).entryList({"photo-*hdrgainmap.png"});
    if (maps.size() != 1)
        ADD_FAILURE() << "heif-convert wrote no gain map of " << sample.toStdString();
    return QImage(scratch + "/" + maps.value(0)).convertToFormat(QImage::Format_RGB888);
}

// Peak signal-to-noise ratio in decibels, over all the bytes of two RGB888 pictures. If every byte
// is off by 2, the mean square is 4 and the result about 42.1, just above the limit the resampling
// test sets. Pictures of different sizes give 0, which fails any such limit.
double psnr(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    double squared = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes.
        // Stopping at width x 3 keeps the padding out of the sum.
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 3; ++x)
            squared += (p[x] - q[x]) * (p[x] - q[x]);
    }
    const double mean = squared / (3.0 * a.width() * a.height());
    // Equal pictures have a mean of 0, which cannot be divided by, so they get a fixed high value.
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

struct HdrExportsTest : ::testing::Test {
    QTemporaryDir folder;

    void SetUp() override
    {
        // A fatal failure in SetUp() keeps GoogleTest from running the test's body, so missing
        // samples show up as this one message.
        ASSERT_TRUE(QDir(QString::fromUtf8(hdrSampleFolder)).exists())
            << "the HDR samples are not at " << hdrSampleFolder << " (../shared/testdata/hdr beside the project)";
    }

    // The tool's files of the photo, in posting order, with the rectangles of the photo they show.
    struct Files {
        CapturedOutput run;
        QStringList paths;
        // Taken from the dry run, while the paths come from the real one. Entry i of both lists
        // belongs to the same file only if the two runs name the same files in the same order.
        QList<QRectF> sources;
    };
    // Runs the tool twice with the same arguments, first with --dry-run for the source rectangles,
    // then for real. A failed export is reported but does not stop the caller, so callers that
    // index the lists check their sizes first. The name becomes the output folder and must differ
    // between the exports of one test, or their files would mix.
    Files exportWith(const ToolCase &tool, const QString &photo, const QString &name, QStringList options = {}) const
    {
        const QString out = folder.filePath(name);
        Files files;
        const QStringList arguments = QStringList{photo, "--out", out, "--json"} + tool.options + options;
        const CapturedOutput planned = runCapturingOutput(tool.command, arguments + QStringList{"--dry-run"});
        files.run = runCapturingOutput(tool.command, arguments);
        EXPECT_EQ(files.run.status, 0) << files.run.err;
        // Standard output must hold nothing but the JSON for this to parse. One photo is passed
        // in, so its result is the first of "photos".
        const QJsonObject photoResult = QJsonDocument::fromJson(QByteArray::fromStdString(files.run.out))
                                            .object()["photos"]
                                            .toArray()[0]
                                            .toObject();
        for (const QJsonValue file : photoResult["files"].toArray())
            files.paths.append(file.toObject()["path"].toString());
        const QJsonObject plan =
            QJsonDocument::fromJson(QByteArray::fromStdString(planned.out)).object()["photos"].toArray()[0].toObject();
        for (const QJsonValue file : plan["files"].toArray()) {
            const QJsonObject source = file.toObject()["source"].toObject();
            files.sources.append(QRectF(source["x"].toDouble(), source["y"].toDouble(), source["width"].toDouble(),
                                        source["height"].toDouble()));
        }
        EXPECT_FALSE(files.paths.isEmpty()) << files.run.err;
        return files;
    }
};

TEST_F(HdrExportsTest, EveryToolsFilesOfEverySampleAreUltraHdrWithTheSourcesValues)
{
    for (const char *name : samples) {
        const QString sample = hdrSample(name);
        // The bytes read here are a temporary that is gone after this statement, so the view must
        // not be used later. Below, the metadata and channel count serve as the values which the
        // other readers must find in the exported files.
        const GainMapReading reading = readGainMap(byteView(readFile(sample)));
        ASSERT_TRUE(reading.gainMap) << name << ": " << reading.sdrReason;
        for (const ToolCase &tool : toolCases) {
            SCOPED_TRACE(std::string(name) + " " + tool.name);
            const Files files = exportWith(tool, sample, QStringLiteral("%1-%2").arg(name, tool.name));
            // The tools announce a fall back to SDR on standard error, as the test of unreadable
            // maps expects, so the word must be absent here.
            EXPECT_EQ(files.run.err.find("SDR"), std::string::npos) << files.run.err;
            for (const QString &path : files.paths)
                expectUltraHdr(path, reading.gainMap->metadata, reading.gainMap->channels);
        }
    }
}

TEST_F(HdrExportsTest, EachTilesAndSlidesMapIsTheSourceMapResampledOverItsRegion)
{
    // Beside the samples (all stored upright), one turned by its EXIF orientation (6: a quarter
    // turn clockwise), which exiftool sets: its map turns with it.
    const QString turned = folder.filePath("turned.jpg");
    ASSERT_TRUE(QFile::copy(hdrSample("libavif__paris_exif_xmp_gainmap_bigendian.jpg"), turned));
    // With -n the orientation is given as its number, not as a phrase, and -overwrite_original
    // keeps exiftool from leaving a second copy in the folder. Only the tag changes: the pixels of
    // the photo and of its map stay as stored.
    programOutput("exiftool", {"-q", "-overwrite_original", "-n", "-IFD0:Orientation=6", turned});
    QList<QPair<QString, bool>> photos{{turned, true}};
    for (const char *name : samples)
        photos.append({hdrSample(name), false});
    for (const auto &[sample, quarterTurn] : photos) {
        const std::string name = QFileInfo(sample).fileName().toStdString();
        QTemporaryDir scratch;
        QImage source = sourceMap(sample, scratch.path());
        ASSERT_FALSE(source.isNull()) << name;
        if (quarterTurn) { // ImageMagick's turn of the map as stored
            // The map comes out of the turned file as it is stored, so the reference has to be
            // turned before it can be compared. Both branches must leave the upright map in
            // map.png, which the resampling below reads.
            ASSERT_TRUE(source.save(scratch.filePath("stored.png")));
            programOutput("/usr/bin/convert",
                          {scratch.filePath("stored.png"), "-rotate", "90", scratch.filePath("map.png")});
            source = QImage(scratch.filePath("map.png")).convertToFormat(QImage::Format_RGB888);
        } else {
            ASSERT_TRUE(source.save(scratch.filePath("map.png")));
        }
        // The photo's size as exiftool reads it, upright.
        const QJsonObject header = exiftoolRead(sample);
        ASSERT_TRUE(header.contains("File:ImageWidth") && header.contains("File:ImageHeight")) << name;
        QSizeF photo(header["File:ImageWidth"].toDouble(), header["File:ImageHeight"].toDouble());
        // The header gives the size as stored. A quarter turn swaps the sides, 400 x 300 becoming
        // 300 x 400, to agree with the turned map and with the rectangles of the plan.
        if (quarterTurn)
            photo.transpose();
        // Map pixels per photo pixel: a map 1000 wide for a photo 4000 wide gives 0.25.
        const double scaleX = source.width() / photo.width(), scaleY = source.height() / photo.height();
        for (const ToolCase &tool : {toolCases[0], toolCases[1]}) {
            SCOPED_TRACE(name + " " + tool.name);
            const Files files =
                exportWith(tool, sample, QStringLiteral("%1-%2-tiles").arg(QString::fromStdString(name), tool.name));
            ASSERT_EQ(files.paths.size(), files.sources.size());
            for (qsizetype i = 0; i < files.paths.size(); ++i) {
                const QImage written = extractedMap(files.paths[i]);
                ASSERT_FALSE(written.isNull());
                const QRectF region = files.sources[i];
                // The map's size: the region's at the source map's scale.
                EXPECT_NEAR(written.width(), region.width() * scaleX, 0.5 + 1e-9);
                // The map's sides are whole numbers, so each may be half a pixel off the exact
                // one: 1333 photo pixels at 0.25 are 333.25 map pixels, written as 333. The tiny
                // addition lets an exact half pass despite floating-point error.
                EXPECT_NEAR(written.height(), region.height() * scaleY, 0.5 + 1e-9);
                // ImageMagick's bilinear resampling of the region of the source's map onto the file's map.
                const double ax = written.width() / (region.width() * scaleX);
                const double ay = written.height() / (region.height() * scaleY);
                // Scale and shift that lay the region over the whole written map. The scale makes
                // up for the rounded side: 333 / 333.25 in the example above. The shift brings the
                // region's corner to 0: a region at x = 1333 starts at map pixel 333.25, and
                // 333.25 x 333 / 333.25 = 333 is taken off. Seventeen digits carry a double
                // through text unchanged.
                const QString affine = QStringLiteral("%1,0,0,%2,%3,%4")
                                           .arg(ax, 0, 'g', 17)
                                           .arg(ay, 0, 'g', 17)
                                           .arg(-region.x() * scaleX * ax, 0, 'g', 17)
                                           .arg(-region.y() * scaleY * ay, 0, 'g', 17);
                const QString reference = scratch.filePath(QStringLiteral("reference-%1.png").arg(i));
                // The viewport fixes the output at the written map's size, starting at the shifted
                // corner. The point filter switches off ImageMagick's area resampling, so that the
                // bilinear lookup is what is used, and "edge" repeats the border pixels where the
                // lookup reaches past the map.
                programOutput("/usr/bin/convert",
                              {scratch.filePath("map.png"), "-virtual-pixel", "edge", "-interpolate", "bilinear",
                               "-filter", "point", "-define",
                               QStringLiteral("distort:viewport=%1x%2+0+0").arg(written.width()).arg(written.height()),
                               "-distort", "AffineProjection", affine, "+repage", "-depth", "8", reference});
                // If ImageMagick wrote nothing, this picture is null, its size differs from the
                // map's, and psnr() returns 0, so a failed command cannot pass for a match.
                const QImage independent = QImage(reference).convertToFormat(QImage::Format_RGB888);
                // A region one map pixel off reads about 35 dB on these maps; the same region, 50 or more.
                EXPECT_GT(psnr(written, independent), 42) << files.paths[i].toStdString();
            }
        }
    }
}

TEST_F(HdrExportsTest, SquareBandsAndTheCardsStripReadAsNoBoost)
{
    for (const char *name : samples) {
        const QString sample = hdrSample(name);
        for (const ToolCase &tool : {toolCases[2], toolCases[3]}) {
            SCOPED_TRACE(std::string(name) + " " + tool.name);
            const Files files = exportWith(tool, sample, QStringLiteral("%1-%2").arg(name, tool.name));
            ASSERT_EQ(files.paths.size(), 1);
            const QImage map = extractedMap(files.paths[0]);
            const QImage picture(files.paths[0]);
            ASSERT_FALSE(map.isNull());
            const QJsonObject tags = exiftoolRead(files.paths[0], true);
            const QRectF shown = files.sources[0]; // the photo's part on the canvas
            // Where the photo lies on the canvas: centred on the square, at the card's top left.
            QRectF placed(QPointF(), shown.size());
            // The tools keep the photo at its own scale, so the size of the source rectangle is
            // also its size on the canvas. A 1000 x 800 photo on a 1000 x 1200 canvas is moved
            // down by 200. The name is wrapped in a QByteArray because comparing two char pointers
            // would compare addresses.
            if (QByteArray(tool.name) == "square")
                placed.moveCenter(QRectF(QPointF(), picture.size()).center());
            const double sx = double(map.width()) / picture.width(), sy = double(map.height()) / picture.height();
            // Map pixels a block away from the photo's edge (JPEG's blocks blur across it).
            const QRectF near = placed.adjusted(-10 / sx, -10 / sy, 10 / sx, 10 / sy);
            // A grey map was widened to three equal bytes, so all three must equal the neutral
            // value of channel 0. A colour map is held to each channel's own.
            const bool grey = tags["Doc2:File:ColorComponents"].toInt() == 1;
            const int expected[3] = {neutralValue(tags, 0), neutralValue(tags, grey ? 0 : 1),
                                     neutralValue(tags, grey ? 0 : 2)};
            int counted = 0;
            for (int y = 0; y < map.height(); ++y) {
                for (int x = 0; x < map.width(); ++x) {
                    // Map pixels are judged by their centres, taken back to canvas coordinates: at
                    // a scale of 0.25, column 10 lies at 10.5 / 0.25 = 42.
                    if (near.contains(QPointF((x + 0.5) / sx, (y + 0.5) / sy)))
                        continue;
                    // Counts the pixels really compared, since a margin that swallowed the whole
                    // band would otherwise let the test pass without checking anything.
                    ++counted;
                    for (int c = 0; c < 3; ++c)
                        ASSERT_NEAR(map.constScanLine(y)[3 * x + c], expected[c], 1) << x << "," << y;
                }
            }
            EXPECT_GT(counted, 0) << "the band or strip covers map pixels";
        }
    }
}

TEST_F(HdrExportsTest, SdrWritesPlainJpegsAndNoImageOfTheFileSaysWhereThePhotoWasTaken)
{
    const QString sample = hdrSample("libavif__seine_sdr_gainmap_srgb.jpg"); // it has a GPS position
    // Without a position in the source, its absence from the files would prove nothing.
    ASSERT_TRUE(exiftoolRead(sample).contains("GPS:GPSLatitude"));
    const Files hdr = exportWith(toolCases[0], sample, "kept", {"--keep-metadata"});
    const Files sdr = exportWith(toolCases[0], sample, "sdr", {"--keep-metadata", "--sdr"});
    ASSERT_EQ(hdr.paths.size(), 9);
    ASSERT_EQ(sdr.paths.size(), 9);
    for (const QString &path : hdr.paths) {
        const QJsonObject tags = exiftoolRead(path, true);
        EXPECT_TRUE(tags.contains("MPF0:NumberOfImages"));
        EXPECT_TRUE(tags.contains("IFD0:Make") || tags.contains("ExifIFD:ExposureTime") ||
                    tags.contains("IFD0:Software"))
            << "the photo's tags are kept";
        // Goes through the keys of all the tags read, those of the gain map included, since a
        // position left in the second picture would give the place away just as well.
        for (auto it = tags.begin(); it != tags.end(); ++it)
            EXPECT_FALSE(it.key().contains("GPS")) << path.toStdString() << ": " << it.key().toStdString();
    }
    for (const QString &path : sdr.paths) {
        const QJsonObject tags = exiftoolRead(path, true);
        EXPECT_FALSE(tags.contains("MPF0:NumberOfImages")) << path.toStdString();
        EXPECT_FALSE(tags.contains("XMP-hdrgm:Version")) << "the source's own hdrgm XMP is not copied";
        EXPECT_FALSE(tags.contains("XMP-Container:DirectoryItemLength"));
        EXPECT_TRUE(pillowImages(path).isEmpty()) << "a JPEG, not an MPO";
        // Each SDR file is measured against the first HDR file, which relies on the nine tiles
        // being of one size.
        EXPECT_EQ(QImage(path).size(), QImage(hdr.paths[0]).size());
    }
}

// The sample with its MPF index's second picture said to start at `offset` after the index's TIFF header.
QByteArray withSecondPictureAt(QByteArray bytes, quint32 offset)
{
    // Offsets in an MPF index count from its TIFF header, which follows the four identifying
    // bytes. The header's first two bytes tell the byte order, "MM" for big-endian.
    const qsizetype tiff = bytes.indexOf(QByteArray("MPF\0", 4)) + 4;
    const bool big = bytes.mid(tiff, 2) == "MM";
    // Reads four bytes from the most significant down, starting at the far end when the order is
    // little-endian: 08 00 00 00 then gives 8.
    const auto u32 = [&](qsizetype at) {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value |= quint32(quint8(bytes[at + (big ? i : 3 - i)])) << (24 - 8 * i);
        return value;
    };
    // The entries' offset is the value of the directory's third entry.
    const qsizetype entries = tiff + u32(tiff + 4) + 2 + 2 * 12 + 8;
    // Entries are 16 bytes long. This skips the first one, then the attributes and the size of the
    // second, 4 bytes each, to reach its offset field.
    const qsizetype second = tiff + u32(entries) + 16 + 8;
    for (int i = 0; i < 4; ++i)
        bytes[second + (big ? i : 3 - i)] = char((offset >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

TEST_F(HdrExportsTest, APhotoWhoseMapCannotBeReadIsWrittenAsSdrWithAWarning)
{
    const QByteArray paris = readFile(hdrSample("libavif__paris_exif_xmp_gainmap_bigendian.jpg"));
    const GainMapReading reading = readGainMap(byteView(paris));
    ASSERT_TRUE(reading.gainMap);
    const qsizetype mapAt = qsizetype(reading.gainMap->offset);
    QByteArray otherShape = paris; // the map's frame header says half its height
    // The search starts at the map, so it passes over the primary's own frame header. FF C0 opens
    // a baseline frame; after it come two bytes of length and one of precision, which puts the
    // height at bytes 5 and 6, high byte first. A height of 600 (02 58) becomes 300 (01 2C).
    const qsizetype frame = otherShape.indexOf("\xFF\xC0", mapAt);
    ASSERT_GT(frame, 0);
    const int height = (quint8(otherShape[frame + 5]) << 8) | quint8(otherShape[frame + 6]);
    otherShape[frame + 5] = char((height / 2) >> 8);
    otherShape[frame + 6] = char((height / 2) & 0xFF);
    QByteArray noMap = paris.left(mapAt); // the XMP says HDR, the MPF index is gone, and the map
    // The segment's marker and its length, two bytes each, stand before the identifying bytes, so
    // the segment starts four bytes earlier.
    const qsizetype index = noMap.indexOf(QByteArray("MPF\0", 4)) - 4;
    ASSERT_GT(index, 0);
    // A JPEG segment's length counts its own two bytes but not the marker's, hence the added 2: a
    // length of 88 removes 90 bytes. The XMP segment is left in place.
    noMap.remove(index, 2 + ((quint8(noMap[index + 2]) << 8) | quint8(noMap[index + 3])));
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"a map of another shape", otherShape},
        {"a map cut short", paris.left(mapAt + qsizetype(reading.gainMap->length) / 2)},
        {"an index pointing past the file", withSecondPictureAt(paris, 0x7FFF0000)},
        {"XMP that says HDR with no map", noMap},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const QString photo = folder.filePath(QStringLiteral("%1.jpg").arg(entry.name));
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(entry.bytes) == entry.bytes.size());
        // Closing writes out what QFile still buffers. The tools open the photo by its path and
        // could otherwise find it incomplete.
        file.close();
        for (const ToolCase &tool : toolCases) {
            SCOPED_TRACE(tool.name);
            // exportWith() also expects exit status 0 and at least one file, so a damaged map must
            // cost the photo its HDR and nothing more.
            const Files files = exportWith(tool, photo, QStringLiteral("%1-%2").arg(entry.name, tool.name));
            EXPECT_NE(files.run.err.find("warning: the files are SDR: "), std::string::npos) << files.run.err;
            for (const QString &path : files.paths) {
                const QJsonObject tags = exiftoolRead(path, true);
                EXPECT_FALSE(tags.contains("MPF0:NumberOfImages")) << path.toStdString();
                EXPECT_FALSE(tags.contains("XMP-hdrgm:Version")) << path.toStdString();
                EXPECT_TRUE(pillowImages(path).isEmpty());
                const QImage decoded(path);
                EXPECT_FALSE(decoded.isNull()) << path.toStdString();
            }
        }
    }
}

} // namespace
} // namespace vistrel
