// Each file the tools write is encoded once, at the quality asked for: counted in libjpeg itself,
// in the real program (CountJpegCodecs.cpp, preloaded).
#include "ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::test {
namespace {

struct CodecCounts {
    unsigned long long rowsEncoded = 0;
    unsigned long long decodesStarted = 0;
};

// Runs the program with the counting library preloaded; the counts of it and its children.
CodecCounts runCounted(const QStringList &arguments, const QString &countsFile)
{
    QFile::remove(countsFile);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(countJpegCodecsLibrary));
    environment.insert(QStringLiteral("JPEG_CODEC_COUNTS"), countsFile);
    // The preloaded library comes before the sanitizers' runtime; it intercepts nothing they need.
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("verify_asan_link_order=0"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(vistrelProgram), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    CodecCounts counts;
    QFile file(countsFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the counting library was not loaded";
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2) {
            counts.rowsEncoded += fields[0].toULongLong();
            counts.decodesStarted += fields[1].toULongLong();
        }
    }
    return counts;
}

// A detailed picture, so that the tiles are no strips of one colour.
QImage detailedPicture()
{
    QImage image(1620, 1440, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
    return image;
}

// libjpeg is handed each row of each file once, and decodes the photo once (a JPEG; Qt reads the
// PNG), whatever the quality and the tags: the files are never read back and encoded again.
TEST(EncodeCount, EachFileIsEncodedOnceAtEveryQuality)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage picture = detailedPicture();
    const QString jpeg = folder.filePath(QStringLiteral("photo.jpg")),
                  png = folder.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(picture.save(jpeg, "JPEG", 95));
    ASSERT_TRUE(picture.save(png, "PNG"));
    const struct {
        const char *name;
        QString photo;
        unsigned long long decodes;
    } photos[] = {{"jpeg", jpeg, 1}, {"png", png, 0}};
    const QStringList variants[] = {{"--quality", "100"}, {"--quality", "80"}, {"--quality", "80", "--keep-metadata"}};
    for (const auto &photo : photos) {
        for (const QStringList &variant : variants) {
            SCOPED_TRACE(std::string(photo.name) + " " + variant.join(' ').toStdString());
            const QString out = folder.filePath(QStringLiteral("out"));
            const CodecCounts counts =
                runCounted(QStringList{"grid", photo.photo, "--layout", "1x3", "-q", "-o", out} + variant,
                           folder.filePath(QStringLiteral("counts")));
            const QStringList files = QDir(out).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
            ASSERT_EQ(files.size(), 3);
            unsigned long long rows = 0;
            for (const QString &file : files) {
                const QSize size = QImageReader(QDir(out).filePath(file)).size();
                ASSERT_TRUE(size.isValid());
                rows += size.height();
            }
            EXPECT_EQ(counts.rowsEncoded, rows) << "every row of every file, once";
            EXPECT_EQ(counts.decodesStarted, photo.decodes);
        }
    }
}

} // namespace
} // namespace vistrel::test
