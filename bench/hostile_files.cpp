// Writes the hostile files that bench/hostile-files.sh hands to the command line: small files
// whose headers claim pictures of up to gigapixels, a colour profile that inflates to 64 MB, a
// progressive JPEG of hundreds of scans, and sparse files of gigabytes (holes: no disk), some of
// them after a real PNG or WebP start.
//
//   vistrel_bench_hostile_files DIR

#include "HostileFixtures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <iostream>

#include <unistd.h>

namespace {

using namespace vistrel::test;

bool writeFile(const QString &path, const QByteArray &bytes, qint64 size = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    return size < 0 || ::ftruncate(file.handle(), off_t(size)) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: vistrel_bench_hostile_files DIR\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    const qint64 gigabyte = qint64(1) << 30;
    QImage grey(4000, 3000, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    QImage largeGrey(8000, 6000, QImage::Format_RGB32);
    largeGrey.fill(qRgb(128, 128, 128));
    const QByteArray pngHead = writeWithQt(quadrantImage(64, 48), "png").left(8 + 25);
    QByteArray webpClaimingZeros = writeWithQt(quadrantImage(64, 48), "webp");
    putLittleEndian(webpClaimingZeros, 4, quint32(3 * gigabyte - 8), 4);
    const struct {
        const char *name;
        QByteArray bytes;
        qint64 size;
    } files[] = {
        {"zeros-3GB.jpg", {}, 3 * gigabyte},
        {"jpeg-tail-3GB.jpg", writeJpeg(quadrantImage(64, 48)), 3 * gigabyte},
        {"jpeg-60000x60000.jpg", jpegClaiming(60000, 60000), -1},
        {"jpeg-15000x15000.jpg", jpegClaiming(15000, 15000), -1},
        {"jpeg-568-scans-64x48.jpg", writeJpeg(quadrantImage(64, 48), {JpegKind::thousandsOfScans}), -1},
        {"jpeg-568-scans-4000x3000.jpg", writeJpeg(grey, {JpegKind::thousandsOfScans}), -1},
        {"jpeg-568-scans-8000x6000.jpg", writeJpeg(largeGrey, {JpegKind::thousandsOfScans}), -1},
        {"png-100000x100000.png", pngClaiming(100000, 100000), -1},
        {"png-15000x16000.png", pngClaiming(15000, 16000), -1},
        {"png-icc-64MB.png", pngWithProfileOf(64 << 20), -1},
        // A PNG's signature and header chunk followed by zeros, and a WebP whose RIFF claims them.
        {"png-zeros-1GB.png", pngHead, gigabyte},
        {"png-zeros-3GB.png", pngHead, 3 * gigabyte},
        {"webp-zeros-3GB.webp", webpClaimingZeros, 3 * gigabyte},
        {"gif-65535x65535.gif", gifClaiming(65535, 65535), -1},
        {"gif-15000x15000.gif", gifClaiming(15000, 15000), -1},
        {"bmp-60000x60000.bmp", bmpClaiming(60000, 60000), -1},
        {"bmp-15000x15000.bmp", bmpClaiming(15000, 15000), -1},
        {"tiff-60000x60000.tiff", tiffClaiming(60000, 60000), -1},
        {"tiff-15000x15000.tiff", tiffClaiming(15000, 15000), -1},
        {"heif-20000x20000.heic", heifClaiming(20000, 20000), -1},
        {"heif-15000x15000.heic", heifClaiming(15000, 15000), -1},
    };
    for (const auto &file : files) {
        if (!writeFile(folder.filePath(QString::fromLatin1(file.name)), file.bytes, file.size)) {
            std::cerr << "cannot write " << file.name << '\n';
            return 1;
        }
    }
    return 0;
}
