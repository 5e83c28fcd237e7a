// A photo's colour profile in the files the tools write, read back with libjpeg and Qt: a profile
// Qt cannot parse is carried byte for byte wherever the pixels keep their colours, the colours the
// user picks are placed in it, and CMYK photos come out as sRGB.
#include "CapturedOutput.h"
#include "cli/Commands.h"
#include "media/MediaFixtures.h"
#include "support/IccProfiles.h"
#include "support/JpegHeaderReading.h"
#include "support/TiffFixture.h"
#include "support/TestFiles.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include <jpeglib.h>
#include <lcms2.h>

namespace vistrel::cli {
namespace {

// What libjpeg reads in a JPEG file's header: its ICC profile put together from its chunks (empty
// when none) and its components.
using test::JpegHeader;
using test::readJpegHeader;

QByteArray bigEndian32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xFF) + char(v >> 8 & 0xFF) + char(v & 0xFF);
}

QByteArray littleEndian(quint32 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char(v >> (8 * i) & 0xFF));
    return out;
}

// A PNG written by Qt with an iCCP chunk after its header: a name, compression method 0, the
// profile deflated.
QByteArray pngWithProfile(const QImage &picture, const QByteArray &icc)
{
    const QByteArray png = test::writeWithQt(picture, "png");
    const QByteArray typed = "iCCP" + QByteArray("photo\0\0", 7) + qCompress(icc).mid(4); // without Qt's length
    const QByteArray chunk = bigEndian32(quint32(typed.size() - 4)) + typed + bigEndian32(test::pngCrc(typed));
    const qsizetype afterHeader = 8 + 8 + 13 + 4;
    return png.left(afterHeader) + chunk + png.mid(afterHeader);
}

// A WebP written by Qt (the simple layout) in the extended layout with an ICCP chunk, which comes
// right after the VP8X chunk.
QByteArray webpWithProfile(const QImage &picture, const QByteArray &icc)
{
    const QByteArray webp = test::writeWithQt(picture, "webp");
    QByteArray vp8x = "VP8X" + littleEndian(10, 4) + char(0x20) /* the ICC flag */ + QByteArray(3, '\0');
    vp8x += littleEndian(quint32(picture.width() - 1), 3) + littleEndian(quint32(picture.height() - 1), 3);
    QByteArray iccp = "ICCP" + littleEndian(quint32(icc.size()), 4) + icc;
    if (icc.size() % 2)
        iccp += '\0';
    const QByteArray body = "WEBP" + vp8x + iccp + webp.mid(12);
    return "RIFF" + littleEndian(quint32(body.size()), 4) + body;
}

QByteArray tiffWithProfile(const QImage &picture, const QByteArray &icc)
{
    return test::writeTiff({{picture, {test::TiffEntry{34675, 7, icc, quint32(icc.size())}}}});
}

QByteArray jpegWithProfile(const QImage &picture, const QByteArray &icc)
{
    test::JpegFixture fixture;
    fixture.icc = icc;
    fixture.quality = 100;
    fixture.fullChroma = true;
    return test::writeJpeg(picture, fixture);
}

struct InputFormat {
    const char *name;
    QByteArray (*write)(const QImage &, const QByteArray &icc);
};
const InputFormat inputFormats[] = {
    {"jpeg", jpegWithProfile},
    {"png", pngWithProfile},
    {"webp", webpWithProfile},
    {"tiff", tiffWithProfile},
};

// A smooth picture that JPEG and lossy WebP keep close.
QImage profiledGradientPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            photo.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
    }
    return photo;
}

// The sRGB colour as Little CMS places it in an RGB profile, as 8-bit values: what a band or strip
// of that colour must hold on a photo with the profile.
QRgb lcmsColorIn(const QByteArray &icc, QRgb srgb)
{
    cmsHPROFILE source = cmsCreate_sRGBProfile();
    cmsHPROFILE target = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_RGB_8, target, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
    const uchar in[3] = {uchar(qRed(srgb)), uchar(qGreen(srgb)), uchar(qBlue(srgb))};
    uchar out[3] = {};
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
    return qRgb(out[0], out[1], out[2]);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

test::CapturedOutput run(int (*command)(const QStringList &), const QStringList &arguments)
{
    return test::runCapturingOutput(command, arguments);
}

struct ColorProfilesTest : ::testing::Test {
    QTemporaryDir folder;
    int runs = 0;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    // Runs the command on the photo into a fresh folder; the files it wrote, in name order.
    QStringList runTool(int (*command)(const QStringList &), const QString &photo, const QStringList &options)
    {
        const QString out = folder.filePath(QStringLiteral("out-%1").arg(++runs));
        const test::CapturedOutput result = run(command, QStringList{photo, QStringLiteral("--out"), out} + options);
        EXPECT_EQ(result.status, 0) << result.err;
        QStringList files;
        for (const QString &name : QDir(out).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            files.append(QDir(out).filePath(name));
        EXPECT_FALSE(files.isEmpty()) << result.err;
        return files;
    }
};

struct ToolRun {
    const char *name;
    int (*command)(const QStringList &);
    QStringList options;
};

// Every tool, on the fast path from a JPEG's bytes where it has one and on the general decode
// otherwise (the card's padding, every other format), and the files finished at another quality
// or with the photo's tags.
const ToolRun profileTools[] = {
    {"grid", runGridCommand, {}},
    {"grid at quality 80 with tags",
     runGridCommand,
     {QStringLiteral("--quality"), QStringLiteral("80"), QStringLiteral("--keep-metadata")}},
    {"panorama", runPanoramaCommand, {QStringLiteral("--slides"), QStringLiteral("3")}},
    {"square", runSquareCommand, {QStringLiteral("--color"), QStringLiteral("#3a7")}},
    {"square of the original ratio", runSquareCommand, {QStringLiteral("--ratio"), QStringLiteral("original")}},
    {"shotcard", runShotCardCommand, {}},
    {"shotcard with padding", runShotCardCommand, {QStringLiteral("--padding"), QStringLiteral("medium")}},
};

TEST_F(ColorProfilesTest, AProfileQtCannotReadReachesEveryFileUnchanged)
{
    const QByteArray lut = test::lutBasedRgbProfile();
    ASSERT_FALSE(QColorSpace::fromIccProfile(lut).isValid()) << "the test profile must be one Qt cannot read";
    const QImage picture = profiledGradientPhoto(600, 400);
    for (const InputFormat &format : inputFormats) {
        const QString photo =
            write(QStringLiteral("wide.%1").arg(QLatin1String(format.name)), format.write(picture, lut));
        for (const ToolRun &tool : profileTools) {
            SCOPED_TRACE(std::string(format.name) + ", " + tool.name);
            for (const QString &file : runTool(tool.command, photo, tool.options)) {
                const JpegHeader header = readJpegHeader(test::readFile(file));
                ASSERT_TRUE(header.readable) << file.toStdString();
                EXPECT_EQ(header.icc, lut) << file.toStdString();
            }
        }
    }
}

// The band's and the strip's colour is chosen in sRGB; on a photo whose profile only Little CMS
// reads it is placed as Little CMS places it, and white stays white.
TEST_F(ColorProfilesTest, ChosenColoursArePlacedInAProfileQtCannotRead)
{
    const QByteArray lut = test::lutBasedRgbProfile();
    const QRgb green = qRgb(0x33, 0xaa, 0x55);
    const QRgb placed = lcmsColorIn(lut, green);
    ASSERT_GT(channelDistance(placed, green), 12) << "the profile must move the colour for the test to tell";
    const QImage picture = profiledGradientPhoto(600, 400);
    const QString jpeg = write(QStringLiteral("wide.jpg"), jpegWithProfile(picture, lut));
    const QString png = write(QStringLiteral("wide.png"), pngWithProfile(picture, lut));
    // A 4:3 square of the 3:2 photo has bands above and below; without padding the card's strip
    // runs under the photo, with padding a frame runs round it too. The JPEG goes the fast way,
    // the PNG and the padded card the general one.
    const struct {
        const char *name;
        int (*command)(const QStringList &);
        QString photo;
        QStringList options;
        QPoint (*where)(QSize picture);
    } cases[] = {
        {"square from jpeg",
         runSquareCommand,
         jpeg,
         {QStringLiteral("--color")},
         [](QSize s) { return QPoint(s.width() / 2, 3); }},
        {"square from png",
         runSquareCommand,
         png,
         {QStringLiteral("--color")},
         [](QSize s) { return QPoint(s.width() / 2, s.height() - 4); }},
        {"shotcard from jpeg",
         runShotCardCommand,
         jpeg,
         {QStringLiteral("--background")},
         [](QSize s) { return QPoint(8, s.height() - 4); }},
        {"shotcard from png",
         runShotCardCommand,
         png,
         {QStringLiteral("--background")},
         [](QSize s) { return QPoint(s.width() - 8, s.height() - 4); }},
        {"padded shotcard from jpeg",
         runShotCardCommand,
         jpeg,
         {QStringLiteral("--padding"), QStringLiteral("medium"), QStringLiteral("--background")},
         [](QSize s) { return QPoint(3, s.height() / 3); }},
    };
    for (const auto &c : cases) {
        for (const auto &[colour, expected] : {std::pair{QStringLiteral("#33aa55"), placed},
                                               std::pair{QStringLiteral("#ffffff"), qRgb(255, 255, 255)}}) {
            SCOPED_TRACE(std::string(c.name) + " in " + colour.toStdString());
            const QStringList files = runTool(c.command, c.photo, c.options + QStringList{colour});
            ASSERT_EQ(files.size(), 1);
            const QImage written(files.first());
            ASSERT_FALSE(written.isNull());
            const QPoint at = c.where(written.size());
            EXPECT_LE(channelDistance(written.pixel(at), expected), 2)
                << "at " << at.x() << "," << at.y() << ": " << std::hex << written.pixel(at) << " for " << expected;
        }
    }
}

// A CMYK JPEG (Adobe's inverted bytes, as Photoshop writes them) comes out of every tool as an RGB
// JPEG of the colours Little CMS makes of its inks through the embedded profile, and without a
// profile of the plain formula, carrying no CMYK profile.
TEST_F(ColorProfilesTest, CmykPhotosComeOutAsSrgb)
{
    const QByteArray press = test::cmykLutProfile();
    // One flat colour, so that any pixel of the photo in any file shows it.
    QImage flat(600, 400, QImage::Format_RGB32);
    flat.fill(qRgb(60, 170, 210));
    for (const QByteArray &profile : {press, QByteArray()}) {
        test::JpegFixture fixture;
        fixture.kind = test::JpegKind::cmyk;
        fixture.quality = 100;
        fixture.icc = profile;
        const QByteArray jpeg = test::writeJpeg(flat, fixture);
        // The ink of the stored pixels, as libjpeg reads them: Adobe's bytes are 255 - ink.
        uchar ink[4] = {};
        {
            jpeg_decompress_struct info{};
            jpeg_error_mgr errors{};
            info.err = jpeg_std_error(&errors);
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
            jpeg_read_header(&info, TRUE);
            ASSERT_TRUE(info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK);
            ASSERT_TRUE(info.saw_Adobe_marker);
            info.out_color_space = JCS_CMYK;
            jpeg_start_decompress(&info);
            std::vector<JSAMPLE> row(size_t(info.output_width) * 4);
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
            for (int i = 0; i < 4; ++i)
                ink[i] = uchar(255 - row[size_t(300) * 4 + size_t(i)]);
            jpeg_abort_decompress(&info);
            jpeg_destroy_decompress(&info);
        }
        // The plain formula, (1 - ink) x (1 - black), is what every reader does without a profile.
        const auto plainly = [&](int i) { return (255 - ink[i]) * (255 - ink[3]) / 255; };
        const QRgb plain = qRgb(plainly(0), plainly(1), plainly(2));
        const QRgb expected = profile.isEmpty() ? plain : test::lcmsCmykToSrgb(press, ink);
        if (!profile.isEmpty()) {
            ASSERT_GT(channelDistance(expected, plain), 12) << "the profile must differ from the plain formula";
        }
        const QString photo = write(QStringLiteral("cmyk-%1.jpg").arg(profile.isEmpty() ? "plain" : "profiled"), jpeg);
        const struct {
            const char *name;
            int (*command)(const QStringList &);
            QPoint at;
        } tools[] = {
            {"grid", runGridCommand, {10, 10}},
            {"panorama", runPanoramaCommand, {10, 10}},
            {"square", runSquareCommand, {300, 300}},
            {"shotcard", runShotCardCommand, {10, 10}},
        };
        for (const auto &tool : tools) {
            SCOPED_TRACE(std::string(tool.name) + (profile.isEmpty() ? " without a profile" : " with a profile"));
            for (const QString &file : runTool(tool.command, photo, {})) {
                const JpegHeader header = readJpegHeader(test::readFile(file));
                EXPECT_EQ(header.components, 3) << file.toStdString();
                EXPECT_EQ(header.colorSpace, JCS_YCbCr) << file.toStdString();
                EXPECT_TRUE(header.icc.isEmpty()) << file.toStdString();
                const QImage written(file);
                ASSERT_FALSE(written.isNull());
                EXPECT_LE(channelDistance(written.pixel(tool.at), expected), 2)
                    << file.toStdString() << ": " << std::hex << written.pixel(tool.at) << " for " << expected;
            }
        }
    }
}

} // namespace
} // namespace vistrel::cli
