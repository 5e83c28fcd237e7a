#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "media/shotcard/ExifFixtures.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace vistrel::cli {
namespace {

int runShotCard(const QStringList &arguments, std::string &output)
{
    std::ostringstream captured;
    std::streambuf *previous = std::cout.rdbuf(captured.rdbuf());
    const int status = runShotCardCommand(arguments);
    std::cout.rdbuf(previous);
    output = captured.str();
    return status;
}

QString writePhoto(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QByteArray cameraPhoto()
{
    return test::withExif(test::plainJpeg(400, 300), [](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Canon";
        exif["Exif.Image.Model"] = "Canon EOS R5";
        exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    });
}

TEST(ShotCardCommand, WritesOnePictureWithTheStripPerPhoto)
{
    QTemporaryDir folder;
    const QString first = writePhoto(folder, "first.jpg", cameraPhoto());
    const QString second = writePhoto(folder, "second.jpg", test::plainJpeg(200, 100));
    const QString out = folder.filePath("out");
    std::string output;
    ASSERT_EQ(runShotCard({first, second, "--out", out, "--padding", "large", "--background", "000000", "--align",
                           "leading", "--handle", "@lena", "--json"},
                          output),
              exitDone);
    const Json json = Json::parse(output);
    ASSERT_EQ(json["files"].size(), 2u);
    EXPECT_EQ(json["files"][0]["path"], (out + "/first/shotcard-1.jpg").toStdString());
    EXPECT_EQ(json["files"][0]["width"], 400);
    EXPECT_EQ(json["files"][0]["height"], 24 + 264 + 48);
    EXPECT_EQ(json["files"][1]["path"], (out + "/second/shotcard-1.jpg").toStdString());

    const QImage picture(QString::fromStdString(json["files"][0]["path"]));
    EXPECT_EQ(picture.size(), QSize(400, 336));
    EXPECT_LT(qGray(picture.pixel(5, 5)), 10); // the black margin
    QFile written(QString::fromStdString(json["files"][0]["path"]));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(extractShotCardMetadata(bytes).model, "Canon EOS R5");
    EXPECT_EQ(bytes.indexOf("GPS"), -1);
}

TEST(ShotCardCommand, BadOptionsAndPhotos)
{
    QTemporaryDir folder;
    const QString photo = writePhoto(folder, "photo.jpg", cameraPhoto());
    const QString dot = writePhoto(folder, "dot.jpg", test::plainJpeg(1, 1));
    const QString out = folder.filePath("out");
    std::string output;
    for (const QStringList &arguments :
         {QStringList{photo, "--padding", "huge"}, QStringList{photo, "--align", "center"},
          QStringList{photo, "--background", "white"}, QStringList{photo, "--background", "12345"},
          QStringList{photo, "--hide", "camera,lens"}, QStringList{photo, "--hide", ""}, QStringList{}})
        EXPECT_EQ(runShotCard(arguments, output), exitUsage) << arguments.join(' ').toStdString();
    EXPECT_EQ(runShotCard({folder.filePath("missing.jpg"), "--out", out}, output), exitUnreadablePhoto);
    EXPECT_EQ(runShotCard({dot, "--out", out}, output), exitExportFailed);
    EXPECT_FALSE(QFile::exists(out + "/shotcard-1.jpg"));
    EXPECT_EQ(runShotCard({photo, "--hide", "camera,exif,creator", "--out", out}, output), exitDone);
}

} // namespace
} // namespace vistrel::cli
