/*
 * Runs the grid, panorama, square and ShotCard commands inside the test process and checks exit
 * status, printed text, JSON and the files left on disk. The fixture owns a temporary folder,
 * saves generated photos into it and captures each run as a CommandRun, whose JSON gives the files
 * to look at. Most pixel checks compare a decoded output with the matching rectangle of a smooth
 * gradient, so a wrong offset or order shows up as a large mean difference. The working directory
 * and environment variables are shared by the whole process, so tests that change them put them
 * back.
 */
#include "CapturedOutput.h"
#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "media/MediaFixtures.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>

namespace vistrel::cli {
namespace {

// A smooth picture (JPEG keeps it within a level or two) whose regions still differ clearly.
QImage gradientPhoto(int width, int height)
{
    // Red grows with x, green with y, and blue stays at 128, so a pixel's colour tells where it
    // came from. The constant blue alone gives a gray value of 20, as qGray weighs blue 5/32; that
    // is why checks elsewhere can tell even the darkest corner of a photo from a black band.
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, 128);
    }
    return photo;
}

// Mean absolute difference per channel.
double difference(const QImage &a, const QImage &b)
{
    // Pictures of different sizes get a value far above any limit used here. A file that could not
    // be loaded is a null image of size 0 x 0, so it fails the closeness checks in the same way.
    if (a.size() != b.size())
        return 1e9;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    // The leading 3.0 makes the whole product a double, so large pictures cannot overflow an int.
    // A single channel off by 3 at each pixel gives a mean of 1.
    return sum / (3.0 * x.width() * x.height());
}

// Adds only a reader of the JSON to the captured status and texts, so it can be built straight
// from a CapturedOutput. When the output is not JSON, parsing gives an empty document and files()
// an empty array, so a test should check the status and the array's size before it indexes.
struct CommandRun : test::CapturedOutput {
    QJsonArray files() const
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["files"].toArray();
    }
};

// Each test gets a fixture of its own and so a fresh folder, which QTemporaryDir deletes with
// everything in it afterwards. Files can therefore have fixed names without meeting those of
// another test.
struct ToolCommandsTest : ::testing::Test {
    QTemporaryDir folder;

    void SetUp() override
    {
        // These run the whole pipeline: decoder, JPEG writer, photo library. A decoder that
        // cannot read a small PNG is a broken build, reported here rather than case by case.
        const DecodeResult probe = loadPhotoFile(photo(QStringLiteral("probe.png"), gradientPhoto(4, 4)));
        ASSERT_TRUE(probe) << "the media layer cannot decode a 4x4 PNG: " << probe.error.toStdString();
    }

    // The format is given explicitly, so the name may have any extension or case. Saving does not
    // create folders: for a name such as "album/a.png" the caller must make the album first.
    QString photo(const QString &name, const QImage &image) const
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Takes a std::function so that both the plain command functions and a lambda around a
    // ToolCommand can be run and captured the same way.
    static CommandRun run(const std::function<int(const QStringList &)> &command, const QStringList &arguments)
    {
        return {test::runCapturingOutput(command, arguments)};
    }

    // Goes into sub-folders and returns full paths in no fixed order, so callers that compare
    // names sort first. Hidden files are not listed, and a folder that does not exist gives an
    // empty list, which is how tests check that nothing was written.
    static QStringList filesUnder(const QString &root)
    {
        QStringList files;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }
};

// The 300x400 window is 3:4, so the full height of 2000 allows a block 1500 wide. A third of that
// is 500 by 666 after rounding down, and three rows take 1998 of the 2000 pixels. Centring leaves
// 750 columns at each side and one row above.
TEST_F(ToolCommandsTest, GridWithTheAppsWindowWritesTheAppsTilesInPostingOrder)
{
    const QImage source = gradientPhoto(3000, 2000);
    const QString out = folder.filePath(QStringLiteral("tiles"));
    const CommandRun result =
        run(runGridCommand, {photo("photo.png", source), "--viewport", "300x400", "--out", out, "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonArray files = result.files();
    ASSERT_EQ(files.size(), 9);
    for (int n = 0; n < 9; ++n) {
        const QJsonObject file = files[n].toObject();
        EXPECT_EQ(file["path"].toString(), QDir(out).absoluteFilePath(QStringLiteral("tile-%1.jpg").arg(n + 1)));
        EXPECT_EQ(file["width"].toInt(), 500);
        EXPECT_EQ(file["height"].toInt(), 666);
    }
    // Decoded and put back in grid order, the tiles are the source block (750, 1, 1500, 1998).
    QImage together(1500, 1998, QImage::Format_RGB32);
    // Posting order is the reverse of grid order: the top-left place, index 0, holds tile-9 and
    // the bottom-right place, index 8, holds tile-1.
    for (int gridIndex = 0; gridIndex < 9; ++gridIndex) {
        const QImage tile(QDir(out).filePath(QStringLiteral("tile-%1.jpg").arg(9 - gridIndex)));
        ASSERT_EQ(tile.size(), QSize(500, 666));
        // Copies the tile row by row into its place, at 4 bytes per RGB32 pixel. Index 5, for
        // example, starts at row 666 * 1 and byte 4 * 500 * 2. The size check above keeps the copy
        // within both pictures.
        for (int y = 0; y < 666; ++y)
            std::memcpy(together.scanLine(666 * (gridIndex / 3) + y) + 4 * 500 * (gridIndex % 3),
                        tile.convertToFormat(QImage::Format_RGB32).constScanLine(y), 4 * 500);
    }
    // Quality-100 JPEG of a smooth picture stays within about a level of the source.
    EXPECT_LT(difference(together, source.copy(750, 1, 1500, 1998)), 1.5);
    // Guards the comparison itself: tile-1 set against the top-left piece must differ clearly. The
    // two lie 1000 columns and 1332 rows apart, about 85 levels of red and 170 of green, so the
    // mean over three channels is near 85.
    EXPECT_GT(difference(QImage(QDir(out).filePath("tile-1.jpg")), source.copy(750, 1, 500, 666)), 20);
}

TEST_F(ToolCommandsTest, JpegPhotoTakesTheRegionPathWithTheSameTiles)
{
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(gradientPhoto(3000, 2000).save(path, "JPEG", 100));
    // The reference is the JPEG read back, not the gradient it was made from, so loss from the
    // first compression is not counted against the tiles.
    const QImage source(path);
    const QString out = folder.filePath(QStringLiteral("jpeg-tiles"));
    const CommandRun result = run(runGridCommand, {path, "--viewport", "300x400", "--out", out, "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.files().size(), 9);
    // The bottom-right tile starts two tiles in from the block's corner: 750 + 2 * 500 = 1750 and
    // 1 + 2 * 666 = 1333.
    EXPECT_LT(difference(QImage(QDir(out).filePath("tile-1.jpg")), source.copy(1750, 1333, 500, 666)), 1.5);
    EXPECT_LT(difference(QImage(QDir(out).filePath("tile-9.jpg")), source.copy(750, 1, 500, 666)), 1.5);

    const CommandRun slides = run(runPanoramaCommand, {path, "--slides", "3", "--viewport", "300x100", "--out",
                                                       folder.filePath("jpeg-slides"), "--json"});
    ASSERT_EQ(slides.status, 0) << slides.err;
    EXPECT_EQ(slides.files().size(), 3);
}

// Three 4:5 slides side by side have the shape 12:5, the same as the 360x150 window, so the
// photo's full width is used. Each slide is 4000 / 3 = 1333 wide and 1666 high after rounding
// down, and the centred band starts at row 666.
TEST_F(ToolCommandsTest, PanoramaSlidesOfTheWorkedExample)
{
    const QImage source = gradientPhoto(4000, 3000);
    const QString out = folder.filePath(QStringLiteral("slides"));
    const CommandRun result = run(runPanoramaCommand, {photo("wide.png", source), "--slides", "3", "--ratio", "4:5",
                                                       "--viewport", "360x150", "--out", out, "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonArray files = result.files();
    ASSERT_EQ(files.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(files[i].toObject()["width"].toInt(), 1333);
        EXPECT_EQ(files[i].toObject()["height"].toInt(), 1666);
        const QImage slide(QDir(out).filePath(QStringLiteral("slide-%1.jpg").arg(i + 1)));
        EXPECT_LT(difference(slide, source.copy(1333 * i, 666, 1333, 1666)), 1.5) << i;
    }
}

// Vertical bands turn 16:9 into 9:16, the shape of the 225x400 window. The full height of 3000
// then keeps a width of about 1687, centred on a 3000 square from about x 656. The probes at x 600
// and x 700 lie on either side of that edge.
TEST_F(ToolCommandsTest, SquareOfTheWorkedExample)
{
    const QString out = folder.filePath(QStringLiteral("square"));
    const CommandRun result =
        run(runSquareCommand, {photo("photo.png", gradientPhoto(4000, 3000)), "--ratio", "16:9", "--direction",
                               "vertical", "--color", "#000000", "--viewport", "225x400", "--out", out});
    ASSERT_EQ(result.status, 0) << result.err;
    // Without --json the output is the absolute path of each file on a line of its own and nothing
    // else.
    EXPECT_EQ(result.out, QDir(out).absoluteFilePath("square-1.jpg").toStdString() + "\n");
    const QImage square(QDir(out).filePath("square-1.jpg"));
    ASSERT_EQ(square.size(), QSize(3000, 3000));
    EXPECT_LT(qGray(square.pixel(600, 1500)), 3);  // the black band
    EXPECT_GT(qGray(square.pixel(700, 1500)), 40); // the photo
}

TEST_F(ToolCommandsTest, PanoramaSlidesFollowTheRatioWithoutAViewport)
{
    // Without --viewport the editing window takes the shape of the slides: the photo fills it as
    // wide as it can, and each slide has the asked ratio.
    const QImage source = gradientPhoto(4000, 3000);
    const QString path = photo("wide.png", source);
    // A slide's width is the photo's width divided by the number of slides, and its height follows
    // from the ratio, both rounded down: 4000 / 2 = 2000 and 2000 * 9 / 16 = 1125 for the first
    // case. Each height fits into the photo's 3000.
    const struct {
        const char *ratio;
        int slides;
        QSize slide;
    } cases[] = {
        {"16:9", 2, {2000, 1125}},
        {"1:1", 3, {1333, 1333}},
        {"4:5", 3, {1333, 1666}},
        {"3:4", 2, {2000, 2666}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.ratio);
        const QString out = folder.filePath(QStringLiteral("slides-%1").arg(QString(entry.ratio).replace(':', '-')));
        const CommandRun result = run(runPanoramaCommand, {path, "--slides", QString::number(entry.slides), "--ratio",
                                                           entry.ratio, "--out", out, "--json"});
        ASSERT_EQ(result.status, 0) << result.err;
        const QJsonArray files = result.files();
        ASSERT_EQ(files.size(), entry.slides);
        // Rounding can put this one row off the real start, 667 instead of 666 for 4:5. On this
        // gradient a row changes green by less than a tenth of a level, so the limit of 1.5 is not
        // affected.
        const int top = (3000 - entry.slide.height()) / 2;
        for (int i = 0; i < entry.slides; ++i) {
            EXPECT_EQ(files[i].toObject()["width"].toInt(), entry.slide.width()) << i;
            EXPECT_EQ(files[i].toObject()["height"].toInt(), entry.slide.height()) << i;
            const QImage slide(QDir(out).filePath(QStringLiteral("slide-%1.jpg").arg(i + 1)));
            ASSERT_EQ(slide.size(), entry.slide) << i;
            EXPECT_LT(
                difference(slide, source.copy(entry.slide.width() * i, top, entry.slide.width(), entry.slide.height())),
                1.5)
                << i;
        }
    }
}

TEST_F(ToolCommandsTest, SquareBandsFollowTheRatioWithoutAViewport)
{
    // Without --viewport the photo is cut to the ratio (turned for vertical bands) and centred on
    // a square as long as its longer side; black bands fill the rest.
    const QString path = photo("photo.png", gradientPhoto(4000, 3000));
    // In the first case the full width of 4000 gives a height of 2250, and (4000 - 2250) / 2 = 875
    // is the top of the photo. For 3:2 with vertical bands the ratio becomes 2:3, so the height of
    // 3000 gives a width of 2000 and a left edge of 500.
    const struct {
        const char *ratio;
        const char *direction;
        int side;
        QRect picture; // where the photo lands on the square
    } cases[] = {
        {"16:9", "horizontal", 4000, {0, 875, 4000, 2250}},
        {"1:1", "horizontal", 3000, {0, 0, 3000, 3000}},
        {"4:3", "vertical", 3000, {375, 0, 2250, 3000}},
        {"3:2", "vertical", 3000, {500, 0, 2000, 3000}},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(std::string(entry.ratio) + " " + entry.direction);
        const QString out = folder.filePath(
            QStringLiteral("square-%1-%2").arg(QString(entry.ratio).replace(':', '-'), entry.direction));
        const CommandRun result = run(runSquareCommand, {path, "--ratio", entry.ratio, "--direction", entry.direction,
                                                         "--color", "000000", "--out", out, "--json"});
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_EQ(result.files().size(), 1);
        EXPECT_EQ(result.files()[0].toObject()["width"].toInt(), entry.side);
        EXPECT_EQ(result.files()[0].toObject()["height"].toInt(), entry.side);
        const QImage square(QDir(out).filePath("square-1.jpg"));
        ASSERT_EQ(square.size(), QSize(entry.side, entry.side));
        // Probed a little inside and outside each edge of the photo.
        const QRect p = entry.picture;
        // The probes stay 8 pixels away from each edge because JPEG smears a sharp step between
        // photo and band over the pixels next to it. The limit of 15 lies below the gradient's
        // darkest gray, 20, and above the 3 allowed for a band.
        const QPoint inside[] = {{p.left() + 8, p.center().y()},
                                 {p.right() - 8, p.center().y()},
                                 {p.center().x(), p.top() + 8},
                                 {p.center().x(), p.bottom() - 8}};
        for (const QPoint &point : inside)
            EXPECT_GT(qGray(square.pixel(point)), 15) << point.x() << "," << point.y();
        const QPoint outside[] = {{p.left() - 8, p.center().y()},
                                  {p.right() + 8, p.center().y()},
                                  {p.center().x(), p.top() - 8},
                                  {p.center().x(), p.bottom() + 8}};
        for (const QPoint &point : outside) {
            // Where the photo reaches the border of the square there is no band, and the outside
            // point falls off the picture, such as x -8 for horizontal bands. For 1:1 all four
            // points are skipped.
            if (square.rect().contains(point)) {
                EXPECT_LT(qGray(square.pixel(point)), 3) << point.x() << "," << point.y();
            }
        }
    }
}

// The default folder is created in the current directory, so the test moves into an empty one and
// later restores the previous path. The order of the cases matters: the second grid run gets the
// suffix -2 only because the first has already taken the plain name.
TEST_F(ToolCommandsTest, WithoutOutTheFilesGoToANewFolderNamedAfterThePhoto)
{
    const QString png = photo("IMG_0001.png", gradientPhoto(900, 600));
    const QString jpeg = folder.filePath(QStringLiteral("IMG_0002.jpg"));
    ASSERT_TRUE(gradientPhoto(900, 600).save(jpeg, "JPEG", 95));
    const QString work = folder.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(work));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const struct {
        int (*command)(const QStringList &);
        QString photo;
        const char *folder;
        const char *prefix;
        int count;
    } cases[] = {
        {runGridCommand, png, "IMG_0001-grid", "tile", 9},
        {runGridCommand, png, "IMG_0001-grid-2", "tile", 9}, // the first run's folder is taken
        {runPanoramaCommand, jpeg, "IMG_0002-panorama", "slide", 2},
        {runSquareCommand, jpeg, "IMG_0002-square", "square", 1},
        {runSquareCommand, png, "IMG_0001-square", "square", 1},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.folder);
        const CommandRun result = run(entry.command, {entry.photo, "--json"});
        ASSERT_EQ(result.status, 0) << result.err;
        const QJsonArray files = result.files();
        ASSERT_EQ(files.size(), entry.count);
        const QString expected = QDir(work).absoluteFilePath(QLatin1String(entry.folder));
        for (int n = 0; n < files.size(); ++n) {
            const QString path = files[n].toObject()["path"].toString();
            EXPECT_EQ(path, QDir(expected).filePath(QStringLiteral("%1-%2.jpg").arg(entry.prefix).arg(n + 1)));
            // The format is asked for before the picture is read, and it comes from the file's
            // content as well as its name. The size read is then compared with what the JSON
            // announced.
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray("jpeg")) << path.toStdString();
            EXPECT_EQ(reader.read().size(),
                      QSize(files[n].toObject()["width"].toInt(), files[n].toObject()["height"].toInt()));
        }
        EXPECT_EQ(filesUnder(expected).size(), entry.count) << "nothing else is left there";
    }
    QDir::setCurrent(previous);
    EXPECT_TRUE(filesUnder(exportsRoot()).isEmpty()) << "the export folder is only passed through";
}

// Runs into the same folder with 5, 3, 10 and 2 slides in turn, so each run meets the files of the
// one before. Fewer slides must remove the surplus, slide-4 and slide-5 after the second run, and
// ten slides switch to two-digit names, so the one-digit files must go and later come back.
TEST_F(ToolCommandsTest, AnOutFolderEndsWithExactlyThisRunsFiles)
{
    const QString wide = photo("wide.png", gradientPhoto(2000, 300));
    const QString out = folder.filePath(QStringLiteral("slides"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/slide-9.jpg"))); // a folder named like a slide stays
    // Near misses of the pattern slide-<number>.jpg: no number, another tool's prefix, another
    // extension, and extra text in front. None of them may be replaced or removed.
    const QStringList others{"notes.txt", "slide-final.jpg", "tile-1.jpg", "slide-2.png", "my-slide-1.jpg"};
    for (const QString &name : others) {
        QFile file(QDir(out).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const struct {
        int slides;
        QStringList names;
    } runs[] = {
        {5, {"slide-1.jpg", "slide-2.jpg", "slide-3.jpg", "slide-4.jpg", "slide-5.jpg"}},
        {3, {"slide-1.jpg", "slide-2.jpg", "slide-3.jpg"}},
        {10,
         {"slide-01.jpg", "slide-02.jpg", "slide-03.jpg", "slide-04.jpg", "slide-05.jpg", "slide-06.jpg",
          "slide-07.jpg", "slide-08.jpg", "slide-09.jpg", "slide-10.jpg"}},
        {2, {"slide-1.jpg", "slide-2.jpg"}},
    };
    for (const auto &entry : runs) {
        SCOPED_TRACE(entry.slides);
        const CommandRun result =
            run(runPanoramaCommand, {wide, "--slides", QString::number(entry.slides), "-o", out, "--json"});
        ASSERT_EQ(result.status, 0) << result.err;
        QStringList expected = entry.names + others;
        expected.sort();
        // Hidden files are listed too, so a temporary file left behind would make the lists
        // differ. The folder named slide-9.jpg is not in the list, as only files are asked for,
        // and is checked separately.
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        EXPECT_TRUE(QFileInfo(QDir(out).filePath("slide-9.jpg")).isDir());
        const QJsonArray files = result.files();
        ASSERT_EQ(files.size(), entry.names.size());
        for (int i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].toObject()["path"].toString(), QDir(out).absoluteFilePath(entry.names[i]));
            EXPECT_FALSE(QImageReader(QDir(out).filePath(entry.names[i])).read().isNull()) << i;
        }
    }
    for (const QString &name : others) {
        QFile file(QDir(out).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("keep me"));
    }
}

// Checks the JSON plan and the text plan for the same grid, and after each that the output folder
// was not even created. The source rectangles are those of the real run with this photo size and
// window, so the plan can be compared with the pixel test above.
TEST_F(ToolCommandsTest, DryRunPrintsThePlanAndWritesNothing)
{
    const QString path = photo("photo.png", gradientPhoto(3000, 2000));
    const QString out = folder.filePath(QStringLiteral("planned"));
    const CommandRun result = run(runGridCommand, {path, "--viewport", "300x400", "-o", out, "--dry-run", "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(filesUnder(exportsRoot()).isEmpty());
    const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    EXPECT_TRUE(document["dryRun"].toBool());
    const QJsonArray files = document["photos"].toArray()[0].toObject()["files"].toArray();
    ASSERT_EQ(files.size(), 9);
    // tile-1 is the bottom-right tile of the block (750, 1, 1500, 1998); tile-9 its top-left one.
    const struct {
        int index;
        QRect source;
    } tiles[] = {{0, {1750, 1333, 500, 666}}, {8, {750, 1, 500, 666}}};
    for (const auto &tile : tiles) {
        const QJsonObject file = files[tile.index].toObject();
        EXPECT_EQ(file["path"].toString(),
                  QDir(out).absoluteFilePath(QStringLiteral("tile-%1.jpg").arg(tile.index + 1)));
        EXPECT_EQ(file["width"].toInt(), 500);
        EXPECT_EQ(file["height"].toInt(), 666);
        const QJsonObject source = file["source"].toObject();
        // A missing field reads as 0, so an incomplete source object gives a rectangle that cannot
        // equal the expected one.
        EXPECT_EQ(QRect(source["x"].toInt(), source["y"].toInt(), source["width"].toInt(), source["height"].toInt()),
                  tile.source);
    }

    const CommandRun text = run(runGridCommand, {path, "--viewport", "300x400", "-o", out, "--dry-run"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(QDir(out).absoluteFilePath("tile-1.jpg").toStdString() +
                            "  500 x 666  from x 1750, y 1333, 500 x 666\n"),
              std::string::npos)
        << text.out;
    EXPECT_FALSE(QFileInfo::exists(out));

    // A photo the tool cannot cut fails the dry run as it would fail the run.
    const CommandRun thin = run(runGridCommand, {photo("thin.png", gradientPhoto(5, 2000)), "--dry-run"});
    EXPECT_EQ(thin.status, 1);
    EXPECT_NE(thin.err.find("Computed tile size too small"), std::string::npos) << thin.err;
}

TEST_F(ToolCommandsTest, SquareOfTheOriginalRatioCutsNothing)
{
    // A portrait photo: bands left and right, the photo whole in the middle.
    const QImage source = gradientPhoto(600, 900);
    const QString out = folder.filePath(QStringLiteral("original"));
    const CommandRun result = run(runSquareCommand, {photo("portrait.png", source), "--ratio", "original", "--color",
                                                     "#000", "-o", out, "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    const QImage square(QDir(out).filePath("square-1.jpg"));
    // The square takes the longer side, 900, and the photo's 600 columns are centred from x 150 to
    // 749. The probes at 140 and 760 lie ten pixels outside the photo on either side.
    ASSERT_EQ(square.size(), QSize(900, 900));
    EXPECT_LT(difference(square.copy(150, 0, 600, 900), source), 1.5);
    EXPECT_LT(qGray(square.pixel(140, 450)), 3);
    EXPECT_LT(qGray(square.pixel(760, 450)), 3);

    // The default 4:3 cuts a portrait photo's top and bottom; the dry run shows the rectangle kept.
    const CommandRun cut = run(runSquareCommand, {photo("portrait.png", source), "--dry-run", "--json"});
    const QJsonObject file = QJsonDocument::fromJson(QByteArray::fromStdString(cut.out))
                                 .object()["files"]
                                 .toArray()[0]
                                 .toObject()["source"]
                                 .toObject();
    // The full width of 600 at 4:3 gives a height of 450, so half of the 900 rows are cut. Here
    // the rectangle is read from the document's top-level files, not from a photo's entry.
    EXPECT_EQ(file["width"].toInt(), 600);
    EXPECT_EQ(file["height"].toInt(), 450);
}

// Covers six digits with and without #, the three-digit form, where #00F means 0000FF, and colour
// names in lower and mixed case.
TEST_F(ToolCommandsTest, ColoursInEveryNotation)
{
    const QString path = photo("photo.png", gradientPhoto(1600, 900));
    const struct {
        const char *color;
        QRgb expected;
    } cases[] = {
        {"FF0000", qRgb(255, 0, 0)},           {"#00ff00", qRgb(0, 255, 0)}, {"#00F", qRgb(0, 0, 255)},
        {"rebeccapurple", qRgb(102, 51, 153)}, {"Black", qRgb(0, 0, 0)},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.color);
        const QString out = folder.filePath(QStringLiteral("colour-%1").arg(QString(entry.color).remove('#')));
        const CommandRun result = run(runSquareCommand, {path, "--ratio", "16:9", "--color", entry.color, "-o", out});
        ASSERT_EQ(result.status, 0) << result.err;
        const QImage square(QDir(out).filePath("square-1.jpg"));
        ASSERT_EQ(square.size(), QSize(1600, 1600));
        // A 1600x900 photo at 16:9 is not cut, so on a square of 1600 each band is (1600 - 900) /
        // 2 = 350 high. The point (800, 100) is well inside the upper one, and the tolerance of 3
        // covers JPEG rounding.
        const QRgb band = square.pixel(800, 100);
        EXPECT_LE(std::abs(qRed(band) - qRed(entry.expected)), 3);
        EXPECT_LE(std::abs(qGreen(band) - qGreen(entry.expected)), 3);
        EXPECT_LE(std::abs(qBlue(band) - qBlue(entry.expected)), 3);
    }
}

TEST_F(ToolCommandsTest, SmallFilesAreWarnedAboutAndLargeOnesNot)
{
    // The limit is tested from both sides: 900 / 3 = 300 is far below 1080, while 3240 / 3 = 1080
    // meets it exactly and must not warn.
    const struct {
        QSize photo;
        const char *layout;
        bool warned;
    } cases[] = {
        {{900, 600}, "1x3", true},    // tiles of 300 x 400
        {{3240, 1440}, "1x3", false}, // tiles of 1080 x 1440
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.photo.width());
        const QString path = photo(QStringLiteral("p%1.png").arg(entry.photo.width()),
                                   gradientPhoto(entry.photo.width(), entry.photo.height()));
        const CommandRun result =
            run(runGridCommand, {path, "--layout", entry.layout, "-o",
                                 folder.filePath(QStringLiteral("w%1").arg(entry.photo.width()))});
        ASSERT_EQ(result.status, 0) << result.err;
        // Both parts of the message must be there for it to count, while the sizes printed between
        // them are left open.
        const bool warned =
            result.err.find(": warning: the files are ") != std::string::npos &&
            result.err.find("under 1080 on the short side: Instagram will upscale them") != std::string::npos;
        EXPECT_EQ(warned, entry.warned) << result.err;
    }
}

// One failure, one line: the tool's own report of why it made nothing, not also the output
// step's general one after it.
TEST_F(ToolCommandsTest, APhotoOfOnePixelFailsWithOneLineFromEveryTool)
{
    const QString dot = photo(QStringLiteral("dot.png"), gradientPhoto(1, 1));
    const struct {
        int (*command)(const QStringList &);
        const char *report;
    } tools[] = {
        {runGridCommand, "Computed tile size too small"},
        {runPanoramaCommand, "Computed crop rect too small"},
        {runSquareCommand, "Crop operation failed"},
        {runShotCardCommand, "Unable to save: the photo must be larger than 1 x 1 pixels"},
    };
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.report);
        const CommandRun result = run(tool.command, {dot, "--out", folder.filePath(QStringLiteral("dot"))});
        EXPECT_EQ(result.status, 1);
        // Counting line ends catches a second report whatever its wording, which a search for the
        // expected text alone would miss.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(tool.report), std::string::npos) << result.err;
    }
}

// A JPEG cut short is refused by every tool, also by one whose files need none of the rows lost
// (a panorama of a landscape photo reads its middle band only).
TEST_F(ToolCommandsTest, AJpegCutShortIsRefusedByEveryTool)
{
    const QByteArray whole = test::writeJpeg(gradientPhoto(800, 600));
    const QString cut = folder.filePath(QStringLiteral("cut.jpg"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(whole.left(whole.size() * 95 / 100)); // the last rows' data, and the end marker, gone
    file.close();
    for (const auto command : {runGridCommand, runPanoramaCommand, runSquareCommand, runShotCardCommand}) {
        // All four commands share one output folder. None may create it, so a later command's
        // check also fails if an earlier one left it behind.
        const CommandRun result = run(command, {cut, "--out", folder.filePath(QStringLiteral("cut"))});
        EXPECT_EQ(result.status, 3) << result.err;
        EXPECT_NE(result.err.find("cut.jpg: cannot read the photo: truncated"), std::string::npos) << result.err;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("cut"))));
    }
    // The same rows without the end marker alone are a photo.
    QFile lacking(cut);
    ASSERT_TRUE(lacking.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The end marker is the last two bytes of the file, so here all the picture data is present.
    // The pair of cases draws the line: lost rows are refused, a lost marker is not.
    lacking.write(whole.left(whole.size() - 2));
    lacking.close();
    EXPECT_EQ(run(runPanoramaCommand, {cut, "--out", folder.filePath(QStringLiteral("lacking"))}).status, 0);
}

TEST_F(ToolCommandsTest, PhotoTooSmallFailsWithTheReportAndLeavesNothing)
{
    const QString out = folder.filePath(QStringLiteral("never"));
    // This is the failing photo of the dry-run test, now in a real run. Besides the status and the
    // full report, it checks that neither the output folder nor the export folder keeps anything
    // and that no path is printed.
    const CommandRun result = run(runGridCommand, {photo("thin.png", gradientPhoto(5, 2000)), "--out", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Computed tile size too small: 1.0\u00d71.0. (grid_export_validation 91008)"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(filesUnder(exportsRoot()).isEmpty());
}

// The unreadable photo stands between two good ones, so the run has to go on after a failure. The
// JSON lists only files that exist, three from alpha and then three from beta, and no folder is
// made for the missing photo.
TEST_F(ToolCommandsTest, SeveralPhotosGoIntoOneFolderEach)
{
    const QString a = photo("alpha.png", gradientPhoto(900, 600));
    const QString b = photo("beta.png", gradientPhoto(600, 900));
    const QString missing = folder.filePath("missing.png");
    const QString out = folder.filePath(QStringLiteral("many"));
    const CommandRun result = run(runGridCommand, {a, missing, b, "--layout", "1x3", "--out", out, "--json"});
    EXPECT_EQ(result.status, 3); // one photo could not be read; the others are still written
    EXPECT_NE(result.err.find("missing.png: cannot read the photo"), std::string::npos) << result.err;
    const QJsonArray files = result.files();
    ASSERT_EQ(files.size(), 6);
    EXPECT_EQ(files[0].toObject()["path"].toString(), QDir(out).absoluteFilePath("alpha/tile-1.jpg"));
    EXPECT_EQ(files[5].toObject()["path"].toString(), QDir(out).absoluteFilePath("beta/tile-3.jpg"));
    EXPECT_EQ(filesUnder(out).size(), 6);
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("missing")));

    // Run again into the same folder: the files of the first run are replaced, nothing is added.
    const CommandRun again = run(runGridCommand, {a, "--layout", "1x3", "--out", QDir(out).filePath("alpha")});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(filesUnder(out).size(), 6);
}

TEST_F(ToolCommandsTest, SaveAddsTheFilesToThePhotoLibraryAndTheJsonNamesThem)
{
    const QString library = folder.filePath(QStringLiteral("Library"));
    // The variable sends the photo library to a folder of this test. It is unset before the first
    // ASSERT, so a failure that ends the test early cannot leave it set for the tests that follow.
    qputenv("VISTREL_PHOTO_LIBRARY", library.toUtf8());
    const QString out = folder.filePath(QStringLiteral("saved"));
    const CommandRun result =
        run(runPanoramaCommand, {photo("photo.png", gradientPhoto(800, 300)), "--out", out, "--save", "--json"});
    qunsetenv("VISTREL_PHOTO_LIBRARY");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(filesUnder(out).size(), 2);
    QStringList inLibrary = filesUnder(library);
    inLibrary.sort();
    ASSERT_EQ(inLibrary.size(), 2);
    const QJsonObject entry =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object()["photos"].toArray()[0].toObject();
    EXPECT_EQ(entry["status"].toString(), "done");
    QStringList saved;
    for (const auto value : entry["saved"].toArray())
        saved << value.toString();
    // The paths in the JSON are compared in the order given, while the directory listing had to be
    // sorted, so this also fixes that the library's files are reported in name order.
    EXPECT_EQ(saved, inLibrary);
    // Two slides share the width of 800, and 400 wide at 16:9 is 225 high, so the size shows that
    // the library holds the slides and not the photo they came from.
    for (const QString &path : saved)
        EXPECT_EQ(QImageReader(path).read().size(), QSize(400, 225)) << path.toStdString();
}

TEST_F(ToolCommandsTest, SeveralPhotosExitWithTheWorstOutcome)
{
    const QString good = photo("good.png", gradientPhoto(900, 600));
    const QString thin = photo("thin.png", gradientPhoto(5, 2000)); // the grid cannot cut it: 1
    const QString missing = folder.filePath("missing.png");         // cannot be read: 3
    // The worst outcome is not the highest number: a photo the tool could not process, 1,
    // outweighs one it could not read, 3. The order of the photos plays no part, as the last two
    // cases show.
    const struct {
        QStringList photos;
        int status;
    } cases[] = {
        {{good}, 0},
        {{good, missing}, 3},
        {{missing, thin}, 1},
        {{thin, good, missing}, 1},
    };
    int n = 0;
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.photos.join(' ').toStdString());
        const QString out = folder.filePath(QStringLiteral("worst-%1").arg(++n));
        const CommandRun result =
            run(runGridCommand, entry.photos + QStringList{"--layout", "1x3", "-o", out, "--json"});
        EXPECT_EQ(result.status, entry.status) << result.err;
        const QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        EXPECT_EQ(document["status"].toInt(), entry.status);
        const QJsonArray photos = document["photos"].toArray();
        ASSERT_EQ(photos.size(), entry.photos.size());
        for (int i = 0; i < photos.size(); ++i) {
            // Each photo has an entry in the order given, also when it failed. Only a good photo
            // has files, three for the 1x3 layout, and only a good photo has no errors.
            const QJsonObject photoEntry = photos[i].toObject();
            const QString path = entry.photos[i];
            EXPECT_EQ(photoEntry["path"].toString(), path);
            const char *status = path == good ? "done" : path == thin ? "failed" : "unreadable";
            EXPECT_EQ(photoEntry["status"].toString(), QLatin1String(status));
            EXPECT_EQ(photoEntry["files"].toArray().size(), path == good ? 3 : 0);
            EXPECT_EQ(photoEntry["errors"].toArray().isEmpty(), path == good);
        }
    }
}

TEST_F(ToolCommandsTest, FoldersAndListsExpandToTheirPhotos)
{
    // The sub-folder is made before the photos because saving a photo does not create folders. The
    // upper-case extension checks that the search for photos ignores case, and notes.txt that
    // other files are passed over.
    const QString album = folder.filePath(QStringLiteral("album"));
    ASSERT_TRUE(QDir().mkpath(album + QStringLiteral("/day 2")));
    const QString a = photo("album/a.png", gradientPhoto(1200, 900));
    const QString b = photo("album/B.PNG", gradientPhoto(1200, 900));
    const QString c = photo("album/day 2/c.png", gradientPhoto(1200, 900));
    QFile notes(QDir(album).filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a photo");
    notes.close();
    QFile list(folder.filePath("list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list has a blank line and one line ending in a carriage return, both of which must be
    // tolerated. It names c before a, so the expected order shows that a list keeps its own order.
    list.write((c + "\n\n" + a + "\r\n").toUtf8());
    list.close();
    const QString empty = folder.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));

    // A folder's photos come sorted with upper case before lower case, hence B.PNG before a.png,
    // and -r adds those of the sub-folder after them. An empty folder makes the status 3, yet the
    // photo named next to it is still processed.
    const struct {
        QStringList arguments;
        QStringList photos;
        int status;
    } cases[] = {
        {{album}, {QDir(album).filePath("B.PNG"), QDir(album).filePath("a.png")}, 0},
        {{"-r", album},
         {QDir(album).filePath("B.PNG"), QDir(album).filePath("a.png"), QDir(album + "/day 2").filePath("c.png")},
         0},
        {{"@" + list.fileName()}, {c, a}, 0},
        {{empty, a}, {a}, 3},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.arguments.join(' ').toStdString());
        // The relative folder x is never created, as these are dry runs. Their purpose is to show
        // which photos the arguments expand to, and in which order.
        const CommandRun result =
            run(runSquareCommand, entry.arguments + QStringList{"--dry-run", "--json", "-o", "x"});
        EXPECT_EQ(result.status, entry.status) << result.err;
        QStringList photos;
        for (const auto value :
             QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object()["photos"].toArray()) {
            // Only photos reported as done are collected, so an entry for an argument that gave no
            // photo does not count.
            if (value.toObject()["status"].toString() == "done")
                photos << value.toObject()["path"].toString();
        }
        EXPECT_EQ(photos, entry.photos);
    }
    const CommandRun none = run(runSquareCommand, {empty, "--dry-run"});
    EXPECT_EQ(none.status, 3);
    EXPECT_NE(none.err.find("empty: no photos in this folder (-r also reads its sub-folders)"), std::string::npos)
        << none.err;
}

// The second of three tiles cannot be put in place because a folder has its name. The message must
// name that final path, not the folder or the name used while the files are being made.
TEST_F(ToolCommandsTest, AFileThatCannotBePutInPlaceIsNamedWithTheReason)
{
    const QString out = folder.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/tile-2.jpg/inside"))); // a folder where a tile goes
    const CommandRun result =
        run(runGridCommand, {photo("photo.png", gradientPhoto(900, 600)), "--layout", "1x3", "-o", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("photo.png: cannot write " + QDir(out).filePath("tile-2.jpg").toStdString() +
                              ": is a directory"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("vistrel-exports"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("vistrel-part"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
    // Only the blocking folder remains: tile-1.jpg, whose place was free, must not stay behind
    // from a run that failed. Hidden entries are listed too, so a partly written file would be
    // seen.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"tile-2.jpg"});
    EXPECT_TRUE(filesUnder(exportsRoot()).isEmpty());
}

TEST_F(ToolCommandsTest, OverThePixelLimitNamesTheLimitAndTheVariable)
{
    const QString path = photo("photo.png", gradientPhoto(400, 300));
    // The photo has 400 * 300 = 120000 pixels, over the limit of 100000. Both runs come before the
    // checks, and the variable is unset in between, so no later test inherits a limit.
    qputenv("VISTREL_PIXEL_LIMIT", "100000");
    const CommandRun result = run(runGridCommand, {path, "-o", folder.filePath("limited")});
    qputenv("VISTREL_PIXEL_LIMIT", "nonsense");
    const CommandRun invalid = run(runGridCommand, {path, "-o", folder.filePath("limited")});
    qunsetenv("VISTREL_PIXEL_LIMIT");
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("photo.png: cannot read the photo: over the pixel limit of 100000 pixels "
                              "(VISTREL_PIXEL_LIMIT raises it)"),
              std::string::npos)
        << result.err;
    // A value that is not a number counts as wrong usage, status 2, and is not ignored in favour
    // of a default limit. The photo itself is never blamed.
    EXPECT_EQ(invalid.status, 2);
    EXPECT_NE(invalid.err.find("VISTREL_PIXEL_LIMIT must be a positive whole number of pixels"), std::string::npos)
        << invalid.err;
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("limited")));
}

TEST_F(ToolCommandsTest, AFastPathsRefusalEndsThePhotoWithoutASecondDecode)
{
    // A photo that decodes well: were it decoded after the fast path's refusal, the job would run.
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(gradientPhoto(300, 200).save(path, "JPEG"));
    ToolCommand command(Tool::grid);
    int jobs = 0;
    // The first callback is the general job, which gets a decoded photo; the second is the fast
    // path, which gets the file's bytes and the photo's size. The fast path here always reports
    // the photo as unreadable, and the counter shows whether the command went on to the general
    // job all the same.
    const CommandRun result = run(
        [&](const QStringList &arguments) {
            return command.run(
                arguments,
                [&](const Photo &, const JpegSinkOptions &) {
                    ++jobs;
                    return PhotoJobResult::failed(QStringLiteral("the general path ran"));
                },
                [](const QByteArray &, const Size &, const JpegSinkOptions &) {
                    return PhotoJobResult::unreadablePhoto(QStringLiteral("truncated"));
                });
        },
        {path, "-o", folder.filePath("never")});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.err.find("photo.jpg: cannot read the photo: truncated"), std::string::npos) << result.err;
    EXPECT_EQ(jobs, 0);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("never")));
}

// A JPEG whose frame header leaves the height to a DNL marker after the scan.
QByteArray dnlJpeg(const QImage &picture)
{
    QByteArray jpeg = test::writeJpeg(picture);
    // Finds the baseline frame header. After the marker come two bytes of length and one of
    // precision, so the height is in the bytes at offsets 5 and 6, high byte first. The writer
    // must produce a baseline JPEG: for another kind the marker would not be found.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    const int height = picture.height();
    jpeg[frame + 5] = 0;
    jpeg[frame + 6] = 0;
    // The DNL segment goes in front of the end marker, the last two bytes. It holds its own length
    // of 4 and then the height, so 600 becomes 02 58. The explicit length of 4 for the literal is
    // needed because it contains a zero byte.
    jpeg.insert(jpeg.size() - 2, QByteArray("\xFF\xDC\x00\x04", 4) + char(height >> 8) + char(height & 0xFF));
    return jpeg;
}

TEST_F(ToolCommandsTest, AJpegIsReportedAsTheDecoderSaysAndExportsWhenOnlyTheGeneralPathReadsIt)
{
    const QImage picture = gradientPhoto(900, 600);
    const QByteArray whole = test::writeJpeg(picture);
    // Each case gives the file's bytes, an optional pixel limit, and the expected status with its
    // message. A null error stands for a run that must succeed. The large.jpg case is the intact
    // photo: its 900 * 600 = 540000 pixels are over the limit of 500000.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *pixelLimit;
        int status;
        const char *error;
    } cases[] = {
        {"truncated.jpg", whole.left(whole.size() / 2), nullptr, 3, "truncated.jpg: cannot read the photo: truncated"},
        {"scan.jpg", dnlJpeg(picture), nullptr, 3,
         "scan.jpg: cannot read the photo: the JPEG gives its height in a DNL marker, which is not supported"},
        {"large.jpg", whole, "500000", 3,
         "large.jpg: cannot read the photo: over the pixel limit of 500000 pixels (VISTREL_PIXEL_LIMIT raises it)"},
        // The fast path leaves CMYK to the general path, which reads it.
        {"cmyk.jpg", test::writeJpeg(picture, {test::JpegKind::cmyk}), nullptr, 0, nullptr},
    };
    // Each tool's fast path (the grid's regions, the square's and the ShotCard's canvas) tells the
    // same reasons as the general decode.
    const struct {
        const char *name;
        std::function<int(const QStringList &)> command;
        QStringList options;
        int files;
    } tools[] = {
        {"grid", runGridCommand, {"--layout", "1x3"}, 3},
        {"square", runSquareCommand, {"--ratio", "1:1"}, 1},
        {"shotcard", runShotCardCommand, {}, 1},
    };
    for (const auto &tool : tools) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(tool.name) + " " + c.name);
            const QString path = folder.filePath(QString::fromLatin1(c.name));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
            file.close();
            // Every pair of tool and file has an output folder of its own, so the check that a
            // refused photo leaves no folder cannot be upset by another run.
            const QString out =
                folder.filePath(QStringLiteral("out-%1-%2").arg(QLatin1String(tool.name), QLatin1String(c.name)));
            if (c.pixelLimit)
                qputenv("VISTREL_PIXEL_LIMIT", c.pixelLimit);
            const CommandRun result =
                run(tool.command, QStringList{path} + tool.options + QStringList{"-o", out, "--json"});
            // Unset after each run, also when no limit was set, so that the limit of large.jpg
            // does not reach the CMYK case that follows it.
            qunsetenv("VISTREL_PIXEL_LIMIT");
            EXPECT_EQ(result.status, c.status) << result.err;
            if (c.error) {
                EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
                EXPECT_FALSE(QFileInfo::exists(out));
            } else {
                // The number of files is the tool's usual one, which shows that a photo handled by
                // the general path is exported in full.
                EXPECT_EQ(result.files().size(), tool.files);
            }
        }
    }
}

} // namespace
} // namespace vistrel::cli
