/*
 * Runs the ShotCard command inside the test process on photos generated in a temporary folder,
 * then judges what it wrote: paths and sizes, dark pixels in the strip below the photo, and the
 * metadata carried over. The helpers make the photo, capture the printed text and measure the
 * strip, and the tests chain them in that order. Metadata is read back with the program's own
 * reader and, where the EXIF structure itself matters, with exiftool as a separate process, which
 * must therefore be installed.
 */
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "media/ByteView.h"
#include "media/shotcard/ExifFixtures.h"
#include "media/shotcard/ShotCardMetadataReader.h"
#include "support/TestFiles.h"
#include "CapturedOutput.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace vistrel::cli {
namespace {

// The command prints to std::cout, so the stream's buffer is swapped for a string stream during
// the call. The old buffer must go back before the string stream is destroyed, or std::cout would
// keep pointing at it. std::cerr is not captured here.
int runShotCard(const QStringList &arguments, std::string &output)
{
    std::ostringstream captured;
    std::streambuf *previous = std::cout.rdbuf(captured.rdbuf());
    const int status = runShotCardCommand(arguments);
    std::cout.rdbuf(previous);
    output = captured.str();
    return status;
}

// QFile's destructor flushes and closes the file on return, so the command can read the whole
// photo straight away. The result is the full path inside the folder.
QString writePhoto(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// A camera's photo that also says where it was taken, in EXIF, XMP and IPTC.
QByteArray cameraPhoto(QColor color = QColor(90, 140, 200))
{
    return test::withMetadata(
        test::plainJpeg(400, 300, color),
        [](Exiv2::ExifData &exif) {
            exif["Exif.Image.Make"] = "Canon";
            exif["Exif.Image.Model"] = "Canon EOS R5";
            exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
            test::addLocation(exif);
        },
        [](Exiv2::XmpData &xmp) { test::addLocation(xmp); }, [](Exiv2::IptcData &iptc) { test::addLocation(iptc); });
}

// Where the strip below the photo shows something: pixels clearly darker than its white.
struct Ink {
    int left = 0;  // in the strip's left half
    int right = 0; // in its right half
    QRect bounds;
    int total() const { return left + right; }
};

// Visits each pixel of the strip, which must lie inside the card. A gray value of 160 or more
// counts as background, so slight JPEG noise around white is not taken for ink. In a strip 400
// wide starting at 0, the centre is x 199: columns 0 to 198 count as left, 199 to 399 as right.
Ink inkInStrip(const QImage &card, const QRect &strip)
{
    Ink ink;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            if (qGray(card.pixel(x, y)) >= 160)
                continue;
            (x < strip.center().x() ? ink.left : ink.right) += 1;
            // A new Ink holds a null rectangle, and uniting with a null rectangle gives the other
            // one, so the first dark pixel alone starts the bounds.
            ink.bounds |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST(ShotCardCommand, WritesOnePictureWithTheStripPerPhoto)
{
    QTemporaryDir folder;
    const QString first = writePhoto(folder, "first.jpg", cameraPhoto());
    const QString second = writePhoto(folder, "second.jpg", test::plainJpeg(200, 100));
    const QString out = folder.filePath("out");
    std::string output;
    // Two photos share one --out, so each gets a sub-folder named after it. A single photo, as in
    // the other tests, is written directly into --out.
    ASSERT_EQ(runShotCard({first, second, "--out", out, "--padding", "large", "--background", "000000", "--align",
                           "leading", "--handle", "@lena", "--json"},
                          output),
              exitDone);
    const Json json = Json::parse(output);
    ASSERT_EQ(json["files"].size(), 2u);
    EXPECT_EQ(json["files"][0]["path"], (out + "/first/shotcard-1.jpg").toStdString());
    EXPECT_EQ(json["files"][0]["width"], 400);
    // The canvas keeps the photo's width of 400. With a margin of 24 on both sides the photo is
    // 352 wide and, at 4:3, 264 high; margin, photo and a strip of 48 make 336.
    EXPECT_EQ(json["files"][0]["height"], 24 + 264 + 48);
    EXPECT_EQ(json["files"][1]["path"], (out + "/second/shotcard-1.jpg").toStdString());

    const QImage picture(QString::fromStdString(json["files"][0]["path"]));
    EXPECT_EQ(picture.size(), QSize(400, 336));
    EXPECT_LT(qGray(picture.pixel(5, 5)), 10); // the black margin
    const QByteArray bytes = test::readFile(QString::fromStdString(json["files"][0]["path"]));
    EXPECT_EQ(extractShotCardMetadata(byteView(bytes)).model, "Canon EOS R5");
    // Shows that the source photo does carry a location; without this the next check could pass on
    // a photo that never had one.
    ASSERT_FALSE(test::locationKeys(test::readFile(first)).empty());
    EXPECT_EQ(test::locationKeys(bytes), std::vector<std::string>{}) << "the location never leaves with the card";
}

TEST(ShotCardCommand, AlignPutsTheCameraOnItsSideAndHandleWritesTheHandleCentredBelow)
{
    QTemporaryDir folder;
    // White like the strip, so whatever is dark below the photo is drawn there.
    const QString photo = writePhoto(folder, "photo.jpg", cameraPhoto(Qt::white));
    const auto geometry = makeShotCardGeometry({400, 300}, ShotCardPadding::none);
    ASSERT_TRUE(geometry);
    const Rect &s = geometry->stripRect;
    const QRect strip(int(s.x), int(s.y), int(s.width), int(s.height));
    // Takes the options by value because it appends the shared ones. The checks inside are EXPECT,
    // since ASSERT cannot be used in a function that returns a value; a card that did not load
    // therefore yields an empty Ink instead of reading pixels of a null image.
    const auto card = [&](const QString &name, QStringList options) {
        const QString out = folder.filePath(name);
        std::string output;
        options << photo << "--padding"
                << "none"
                << "--background"
                << "FFFFFF"
                << "--out" << out;
        EXPECT_EQ(runShotCard(options, output), exitDone) << name.toStdString();
        const QImage picture(out + "/shotcard-1.jpg");
        EXPECT_EQ(picture.size(), QSize(400, int(geometry->canvas.height))) << name.toStdString();
        return picture.isNull() ? Ink{} : inkInStrip(picture, strip);
    };

    // The camera alone (logo and name), first on the leading side, then on the trailing side.
    const Ink leading = card("leading", {"--align", "leading", "--hide", "exif,creator"});
    EXPECT_GT(leading.left, 40);
    EXPECT_EQ(leading.right, 0);
    const Ink trailing = card("trailing", {"--align", "trailing", "--hide", "exif,creator"});
    EXPECT_GT(trailing.right, 40);
    EXPECT_EQ(trailing.left, 0);

    // Nothing but the handle: an empty strip without it, the handle centred at the bottom with it.
    EXPECT_EQ(card("empty", {"--hide", "camera,exif"}).total(), 0);
    const Ink handle = card("handle", {"--hide", "camera,exif", "--handle", "@lena"});
    EXPECT_GT(handle.total(), 20);
    EXPECT_NEAR(handle.bounds.center().x(), strip.center().x(), 3);
    EXPECT_GT(handle.bounds.top(), strip.center().y()) << "in the lower half of the strip";
}

// exiftool's reading of a file, its tags named by group ("IFD0:Make"): an independent reader, and
// the one that found no IFD0 and no EXIF IFD in a card made from a compact camera's photo.
QJsonObject exiftoolTags(const QString &path)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-G1"), path});
    // The wait also fails when the program could not be started. The empty object returned then
    // makes the callers' tag checks fail as well, next to the failure added here.
    if (!exiftool.waitForFinished(30000) || exiftool.exitCode() != 0) {
        ADD_FAILURE() << "exiftool (libimage-exiftool-perl) did not run: " << exiftool.errorString().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array().at(0).toObject();
}

TEST(ShotCardCommand, AnEntryOfNoTypeIsLeftOutOfTheCardSoReadersFindItsCameraAndThatIsSaid)
{
    QTemporaryDir folder;
    const QString photo =
        writePhoto(folder, "compact.jpg", test::jpegWithRawExif(test::compactCameraExif(), test::plainJpeg(400, 300)));
    // The warning is looked for in the error text, which runShotCard does not capture, so this
    // test goes through runCapturingOutput.
    const test::CapturedOutput run =
        test::runCapturingOutput(runShotCardCommand, {photo, "--out", folder.filePath("card")});
    ASSERT_EQ(run.status, exitDone) << run.err;
    EXPECT_NE(run.err.find("compact.jpg: warning: not all of the photo's metadata is in the files: 1 EXIF tag has no "
                           "known type\n"),
              std::string::npos)
        << run.err;
    const QJsonObject tags = exiftoolTags(folder.filePath("card/shotcard-1.jpg"));
    EXPECT_EQ(tags["IFD0:Make"].toString(), QStringLiteral("Compact"));
    EXPECT_EQ(tags["IFD0:Model"].toString(), QStringLiteral("PowerShot"));
    EXPECT_EQ(tags["ExifIFD:ExposureTime"].toString(), QStringLiteral("1/60"));
    EXPECT_FALSE(tags.contains("ExifTool:Warning")) << tags["ExifTool:Warning"].toString().toStdString();

    // A photo whose tags all go along says nothing.
    const QString plain = writePhoto(folder, "plain.jpg", cameraPhoto());
    const test::CapturedOutput quiet =
        test::runCapturingOutput(runShotCardCommand, {plain, "--out", folder.filePath("plain")});
    ASSERT_EQ(quiet.status, exitDone) << quiet.err;
    EXPECT_EQ(quiet.err.find("metadata"), std::string::npos) << quiet.err;
}

TEST(ShotCardCommand, BadOptionsAndPhotos)
{
    QTemporaryDir folder;
    const QString photo = writePhoto(folder, "photo.jpg", cameraPhoto());
    const QString dot = writePhoto(folder, "dot.jpg", test::plainJpeg(1, 1));
    const QString out = folder.filePath("out");
    std::string output;
    // Each list breaks one rule: an unknown padding, alignment, colour name or part to hide, a
    // colour of five digits, an empty --hide, and no photo at all.
    for (const QStringList &arguments :
         {QStringList{photo, "--padding", "huge"}, QStringList{photo, "--align", "center"},
          QStringList{photo, "--background", "whitish"}, QStringList{photo, "--background", "12345"},
          QStringList{photo, "--hide", "camera,lens"}, QStringList{photo, "--hide", ""}, QStringList{}})
        EXPECT_EQ(runShotCard(arguments, output), exitUsage) << arguments.join(' ').toStdString();
    EXPECT_EQ(runShotCard({folder.filePath("missing.jpg"), "--out", out}, output), exitUnreadablePhoto);
    EXPECT_EQ(runShotCard({dot, "--out", out}, output), exitExportFailed);
    EXPECT_FALSE(QFile::exists(out + "/shotcard-1.jpg"));
    // Hiding every part is still a valid request. This run comes last because it writes the
    // shotcard-1.jpg that the check above expects to be absent.
    EXPECT_EQ(runShotCard({photo, "--hide", "camera,exif,creator", "--out", out}, output), exitDone);
}

} // namespace
} // namespace vistrel::cli
