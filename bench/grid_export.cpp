// The grid 3x3 export job from a photo on disk to nine JPEG files on disk, through the media layer
// the app uses: nine tiles cut from the central 3:4 block and written by writeExport.
//
//   vistrel_bench_grid PHOTO OUTDIR [--general | --copy-tiles]
//
// By default from the file's bytes (JpegFileSource: decode only the block, encoders fed while the
// decode runs). --general takes the app's general path (decodePhoto, then the tiles cut from the
// photo in memory, ImageSource); --copy-tiles the same with each tile copied out first (QImage::copy)
// and written as a source of its own, to compare. Prints the phases' wall times on standard error.
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PHOTO OUTDIR [--copy-tiles]\n", argv[0]);
        return 2;
    }
    const bool copyTiles = argc > 3 && std::strcmp(argv[3], "--copy-tiles") == 0;
    const bool general = copyTiles || (argc > 3 && std::strcmp(argv[3], "--general") == 0);
    // The exports land below OUTDIR: it plays the cache folder.
    qputenv("XDG_CACHE_HOME", argv[2]);
    QCoreApplication application(argc, argv);

    QElapsedTimer clock;
    clock.start();
    const QString path = QString::fromLocal8Bit(argv[1]);
    auto gridOf = [](QSize photo) {
        const int blockWidth = photo.height() * 3 / 4;
        const int tileWidth = blockWidth / 3, tileHeight = tileWidth * 4 / 3;
        const int x0 = (photo.width() - 3 * tileWidth) / 2, y0 = (photo.height() - 3 * tileHeight) / 2;
        QList<QRect> rects;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                rects << QRect(x0 + column * tileWidth, y0 + row * tileHeight, tileWidth, tileHeight);
        }
        return rects;
    };
    if (!general) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            const vistrel::ExportResult files = vistrel::writeExport(
                {vistrel::JpegFileSource{bytes}, vistrel::ExportPlan::regions(gridOf(QImageReader(path).size())), {}},
                {QStringLiteral("grid"), {}});
            if (files.status != vistrel::ExportResult::Status::needsOtherSource) {
                std::fprintf(stderr, "fast path: %lld ms, %lld files\n", clock.elapsed(), qint64(files.files.size()));
                return files.written() && files.files.size() == 9 ? 0 : 1;
            }
        }
        std::fprintf(stderr, "fast path not taken: general path\n");
    }
    const vistrel::DecodeResult decoded = vistrel::loadPhotoFile(path);
    if (!decoded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], qPrintable(decoded.error));
        return 3;
    }
    const qint64 decodeTime = clock.restart();

    const QImage &photo = decoded.photo->image;
    QList<QImage> tiles;
    if (copyTiles) {
        for (const QRect &rect : gridOf(photo.size()))
            tiles << photo.copy(rect);
    }
    const qint64 cutTime = clock.restart();

    qsizetype written = 0;
    if (copyTiles) {
        for (const QImage &tile : tiles)
            written += vistrel::writeExport({vistrel::ImageSource{tile, decoded.photo->iccProfile},
                                             vistrel::ExportPlan::whole(tile.size()),
                                             {}},
                                            {QStringLiteral("grid"), {}})
                           .files.size();
    } else {
        written = vistrel::writeExport({vistrel::ImageSource{photo, decoded.photo->iccProfile},
                                        vistrel::ExportPlan::regions(gridOf(photo.size())),
                                        {}},
                                       {QStringLiteral("grid"), {}})
                      .files.size();
    }
    const qint64 writeTime = clock.restart();
    std::fprintf(stderr, "decode %lld ms, cut %lld ms, encode+write %lld ms, %lld files\n", decodeTime, cutTime,
                 writeTime, qint64(written));
    return written == 9 ? 0 : 1;
}
