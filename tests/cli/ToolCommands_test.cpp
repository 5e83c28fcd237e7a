#include "cli/Commands.h"
#include "media/ExportWriter.h"
#include "media/ImageDecoder.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <sstream>

namespace vistrel::cli {
namespace {

// A smooth picture (JPEG keeps it within a level or two) whose regions still differ clearly.
QImage gradientPhoto(int width, int height)
{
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
    return sum / (3.0 * x.width() * x.height());
}

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
    QJsonArray files() const
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object()["files"].toArray();
    }
};

struct ToolCommandsTest : ::testing::Test {
    QTemporaryDir folder;

    void SetUp() override
    {
        // These run the whole pipeline: decoder, JPEG writer, photo library. A decoder that
        // cannot read a small PNG is a broken build, reported here rather than case by case.
        const DecodeResult probe = loadPhotoFile(photo(QStringLiteral("probe.png"), gradientPhoto(4, 4)));
        ASSERT_TRUE(probe) << "the media layer cannot decode a 4x4 PNG: " << probe.error.toStdString();
    }

    QString photo(const QString &name, const QImage &image) const
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    static CommandRun run(int (*command)(const QStringList &), const QStringList &arguments)
    {
        std::stringstream out, err;
        auto *oldOut = std::cout.rdbuf(out.rdbuf());
        auto *oldErr = std::cerr.rdbuf(err.rdbuf());
        const int status = command(arguments);
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        return {status, out.str(), err.str()};
    }

    static QStringList filesUnder(const QString &root)
    {
        QStringList files;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        return files;
    }
};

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
    for (int gridIndex = 0; gridIndex < 9; ++gridIndex) {
        const QImage tile(QDir(out).filePath(QStringLiteral("tile-%1.jpg").arg(9 - gridIndex)));
        ASSERT_EQ(tile.size(), QSize(500, 666));
        for (int y = 0; y < 666; ++y)
            std::memcpy(together.scanLine(666 * (gridIndex / 3) + y) + 4 * 500 * (gridIndex % 3),
                        tile.convertToFormat(QImage::Format_RGB32).constScanLine(y), 4 * 500);
    }
    // Quality-100 JPEG of a smooth picture stays within about a level of the source.
    EXPECT_LT(difference(together, source.copy(750, 1, 1500, 1998)), 1.5);
    EXPECT_GT(difference(QImage(QDir(out).filePath("tile-1.jpg")), source.copy(750, 1, 500, 666)), 20);
}

TEST_F(ToolCommandsTest, JpegPhotoTakesTheRegionPathWithTheSameTiles)
{
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(gradientPhoto(3000, 2000).save(path, "JPEG", 100));
    const QImage source(path);
    const QString out = folder.filePath(QStringLiteral("jpeg-tiles"));
    const CommandRun result = run(runGridCommand, {path, "--viewport", "300x400", "--out", out, "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.files().size(), 9);
    EXPECT_LT(difference(QImage(QDir(out).filePath("tile-1.jpg")), source.copy(1750, 1333, 500, 666)), 1.5);
    EXPECT_LT(difference(QImage(QDir(out).filePath("tile-9.jpg")), source.copy(750, 1, 500, 666)), 1.5);

    const CommandRun slides = run(runPanoramaCommand, {path, "--slides", "3", "--viewport", "300x100", "--out",
                                                       folder.filePath("jpeg-slides"), "--json"});
    ASSERT_EQ(slides.status, 0) << slides.err;
    EXPECT_EQ(slides.files().size(), 3);
}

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

TEST_F(ToolCommandsTest, SquareOfTheWorkedExample)
{
    const QString out = folder.filePath(QStringLiteral("square"));
    const CommandRun result =
        run(runSquareCommand, {photo("photo.png", gradientPhoto(4000, 3000)), "--ratio", "16:9", "--direction",
                               "vertical", "--color", "#000000", "--viewport", "225x400", "--out", out});
    ASSERT_EQ(result.status, 0) << result.err;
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
            if (square.rect().contains(point))
                EXPECT_LT(qGray(square.pixel(point)), 3) << point.x() << "," << point.y();
        }
    }
}

TEST_F(ToolCommandsTest, WithoutOutTheFilesGoToANewExportFolder)
{
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    ASSERT_FALSE(cache.isEmpty());
    ASSERT_TRUE(exportsRoot().startsWith(cache + QLatin1Char('/'))) << "the test's own cache, not the user's";
    const QString png = photo("photo.png", gradientPhoto(900, 600));
    const QString jpeg = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(gradientPhoto(900, 600).save(jpeg, "JPEG", 95));
    const struct {
        int (*command)(const QStringList &);
        const char *feature;
        const char *prefix;
        QString photo;
        int count;
    } cases[] = {
        {runGridCommand, "grid", "tile", png, 9},
        {runPanoramaCommand, "panorama", "slide", jpeg, 2},
        {runSquareCommand, "square", "square", jpeg, 1},
        {runSquareCommand, "square", "square", png, 1},
    };
    QStringList folders;
    for (const auto &entry : cases) {
        SCOPED_TRACE(std::string(entry.feature) + " " + QFileInfo(entry.photo).suffix().toStdString());
        const CommandRun result = run(entry.command, {entry.photo, "--json"});
        ASSERT_EQ(result.status, 0) << result.err;
        const QJsonArray files = result.files();
        ASSERT_EQ(files.size(), entry.count);
        const QString parent = QDir(exportsRoot()).filePath(QLatin1String(entry.feature));
        const QString exportFolder = QFileInfo(files[0].toObject()["path"].toString()).path();
        EXPECT_EQ(QFileInfo(exportFolder).path(), parent);
        EXPECT_TRUE(QFileInfo(exportFolder).fileName().startsWith(QLatin1String(entry.feature) + "-share-"))
            << exportFolder.toStdString();
        EXPECT_FALSE(folders.contains(exportFolder)) << "each run has a folder of its own";
        folders << exportFolder;
        QList<QUrl> written;
        for (int n = 0; n < files.size(); ++n) {
            const QString path = files[n].toObject()["path"].toString();
            EXPECT_EQ(path, QDir(exportFolder).filePath(QStringLiteral("%1-%2.jpg").arg(entry.prefix).arg(n + 1)));
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray("jpeg")) << path.toStdString();
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << path.toStdString();
            EXPECT_EQ(image.size(), QSize(files[n].toObject()["width"].toInt(), files[n].toObject()["height"].toInt()));
            written << QUrl::fromLocalFile(path);
        }
        EXPECT_EQ(filesUnder(exportFolder).size(), entry.count) << "nothing else is left there";
        removeExportedFiles(written);
        EXPECT_FALSE(QFileInfo::exists(exportFolder));
    }
    EXPECT_TRUE(filesUnder(exportsRoot()).isEmpty());
}

TEST_F(ToolCommandsTest, PhotoTooSmallFailsWithTheReportAndLeavesNothing)
{
    const QString out = folder.filePath(QStringLiteral("never"));
    const CommandRun result = run(runGridCommand, {photo("thin.png", gradientPhoto(5, 2000)), "--out", out});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Computed tile size too small: 1.0\u00d71.0. (grid_export_validation 91008)"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(result.out.empty());
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(filesUnder(exportsRoot()).isEmpty());
}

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

TEST_F(ToolCommandsTest, SaveAddsTheFilesToThePhotoLibrary)
{
    const QString library = folder.filePath(QStringLiteral("Library"));
    qputenv("VISTREL_PHOTO_LIBRARY", library.toUtf8());
    const QString out = folder.filePath(QStringLiteral("saved"));
    const CommandRun result =
        run(runPanoramaCommand, {photo("photo.png", gradientPhoto(800, 300)), "--out", out, "--save"});
    qunsetenv("VISTREL_PHOTO_LIBRARY");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(filesUnder(out).size(), 2);
    EXPECT_EQ(filesUnder(library).size(), 2);
}

} // namespace
} // namespace vistrel::cli
