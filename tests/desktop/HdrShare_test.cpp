// An HDR photo opened in the window and shared: the files the sheet hands on keep the photo's gain
// map, as readers that are not this program's see them.
#include "desktop/DesktopPaths.h"
#include "desktop/DesktopSession.h"
#include "support/HdrSamples.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

namespace vistrel::test {
namespace {

// The JPEG files of the window's exports, in the order of their names.
QStringList exportedFiles(const VistrelWindow &app)
{
    QStringList found;
    QDirIterator it(app.cacheFolder() + QStringLiteral("/vistrel/tmp/vistrel-exports"), {QStringLiteral("*.jpg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    found.sort();
    return found;
}

// An hdrgm value of the map's XMP as exiftool reads it, for each of three channels (a value given
// once is every channel's), or `fallback` when the XMP leaves it out.
QList<double> channelValues(const QJsonObject &tags, const char *name, double fallback)
{
    const QJsonValue value = tags[QStringLiteral("Doc2:XMP-hdrgm:") + name];
    QList<double> values;
    for (int c = 0; c < 3; ++c)
        values << (value.isUndefined() ? fallback
                   : value.isArray()   ? value.toArray().at(c).toDouble()
                                       : value.toDouble());
    return values;
}

TEST(DesktopHdrShare, EachToolsSharedFilesOfAnHdrPhotoCarryItsGainMap)
{
    const QString photo = hdrSample("libavif__paris_exif_xmp_gainmap_bigendian.jpg");
    const QJsonObject source = exiftoolRead(photo, true);
    ASSERT_TRUE(source.contains("Doc2:XMP-hdrgm:GainMapMax")) << "the sample's map has its values in hdrgm XMP";
    const struct {
        const char *tool;
        int files;
        int neutralRow; // a row of the map that shows no photo: 0 the first (the square's top band), -2 the
                        // last (the card's strip), -1 none
    } cases[] = {{"panorama", 2, -1}, {"square", 1, 0}, {"shotcard", 1, -2}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.tool);
        VistrelWindow app({{QStringLiteral("--tool"), QString::fromUtf8(entry.tool), photo}, {}});
        ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start"))) << app.log().toStdString();
        app.focus();
        app.click(QStringLiteral("Share"), QStringLiteral("push button"));
        ASSERT_TRUE(waitUntil([&] { return exportedFiles(app).size() == entry.files; })) << app.log().toStdString();
        for (const QString &file : exportedFiles(app)) {
            SCOPED_TRACE(file.toStdString());
            const QString pillow = QString::fromUtf8(
                programOutput(QStringLiteral("/usr/bin/python3"), {hdrTool("pil_mpo_check.py"), file}));
            EXPECT_TRUE(pillow.contains(QStringLiteral("frames 2"))) << pillow.toStdString();
            EXPECT_EQ(pillow.count(QStringLiteral("hdrgm in own XMP: True")), 2) << pillow.toStdString();
            const QJsonObject tags = exiftoolRead(file, true);
            EXPECT_EQ(tags["MPF0:NumberOfImages"].toInt(), 2);
            EXPECT_EQ(tags["MPImage2:MPImageStart"].toInteger() + tags["MPImage2:MPImageLength"].toInteger(),
                      QFileInfo(file).size());
            // Each value as the photo has it (the format's default where the photo's XMP leaves it out).
            for (const auto &[value, fallback] :
                 {std::pair{"GainMapMin", 0.0}, {"GainMapMax", 0.0}, {"Gamma", 1.0}, {"HDRCapacityMax", 0.0}}) {
                EXPECT_TRUE(tags.contains(QStringLiteral("Doc2:XMP-hdrgm:") + value)) << value;
                EXPECT_EQ(channelValues(tags, value, fallback), channelValues(source, value, fallback)) << value;
            }
            if (entry.neutralRow == -1)
                continue;
            // No boost there: v = 255 ((0 - min) / (max - min))^gamma, from the file's own values.
            // The map is grey: its one channel is read with the first values.
            const double min = channelValues(tags, "GainMapMin", 0)[0], max = channelValues(tags, "GainMapMax", 0)[0];
            const int neutral =
                int(std::lround(255 * std::pow(-min / (max - min), channelValues(tags, "Gamma", 1)[0])));
            const QImage map = QImage::fromData(programOutput(QStringLiteral("exiftool"), {"-b", "-MPImage2", file}))
                                   .convertToFormat(QImage::Format_Grayscale8);
            ASSERT_FALSE(map.isNull());
            const int row = entry.neutralRow >= 0 ? entry.neutralRow : map.height() + entry.neutralRow + 1;
            for (int x = 0; x < map.width(); ++x)
                ASSERT_NEAR(map.constScanLine(row)[x], neutral, 1) << x << "," << row;
        }
        EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
    }
}

// The mark an HDR photo wears is how the user turns the gain map off: the files are then plain
// JPEGs, and the choice is stored for the next photo and the next start.
TEST(DesktopHdrShare, TheHdrMarkTurnsTheGainMapOffAndTheChoiceIsKept)
{
    VistrelWindow app(
        {{QStringLiteral("--tool"), QStringLiteral("grid"), hdrSample("libavif__paris_exif_xmp_gainmap_bigendian.jpg")},
         {}});
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start"))) << app.log().toStdString();
    const QString mark = QStringLiteral("HDR"), role = QStringLiteral("check box");
    app.control(mark, role);
    EXPECT_TRUE(app.tree().isChecked(mark, role)) << "an HDR photo's files keep its map unless the user says";
    app.focus();
    app.click(mark, role);
    ASSERT_TRUE(waitUntil([&] { return !app.tree().isChecked(mark, role); }));
    app.click(QStringLiteral("Share"), QStringLiteral("push button"));
    ASSERT_TRUE(waitUntil([&] { return exportedFiles(app).size() == 9; })) << app.log().toStdString();
    for (const QString &file : exportedFiles(app)) {
        SCOPED_TRACE(file.toStdString());
        const QJsonObject tags = exiftoolRead(file, true);
        EXPECT_FALSE(tags.contains("MPF0:NumberOfImages")) << "a second image";
        for (const QString &tag : tags.keys())
            EXPECT_FALSE(tag.contains(QStringLiteral("hdrgm"))) << tag.toStdString();
    }
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
    QFile settings(app.configFolder() + QStringLiteral("/vistrel/com.dorwick.vistrel.storage.conf"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("vistrel.export.keepsHdr=false"));
}

// A photo without a gain map wears no mark.
TEST(DesktopHdrShare, AnSdrPhotoWearsNoHdrMark)
{
    for (const auto &[photo, hdr] : {std::pair{hdrSample("libavif__paris_exif_xmp_gainmap_bigendian.jpg"), true},
                                     {QString::fromUtf8(sourceFolder) + "/resources/pictures/grid.jpg", false}}) {
        SCOPED_TRACE(photo.toStdString());
        VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("square"), photo}, {}});
        ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start"))) << app.log().toStdString();
        // The full photo, whose map is read with it, is in once the bar's indicator has gone.
        ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Opening photo"))) << app.log().toStdString();
        EXPECT_EQ(app.waitForControl(QStringLiteral("HDR"), QStringLiteral("check box"), hdr ? 20s : 1s), hdr);
        EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
    }
}

} // namespace
} // namespace vistrel::test
