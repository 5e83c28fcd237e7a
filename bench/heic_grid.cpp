// Writes a HEIC as phones write them, for bench/run.sh: SOURCE scaled to fill WIDTH x HEIGHT (the
// middle kept), coded as a grid of TILE x TILE HEVC tiles (512 by default) with Display P3 given as
// coded colour parameters on the grid.
//
//   vistrel_bench_heic_grid SOURCE OUT WIDTH HEIGHT [TILE]

#include "TiledHeifFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QImageReader::setAllocationLimit(0); // the 48 MP photo is larger than Qt's default limit
    if (argc < 5) {
        std::fprintf(stderr, "usage: vistrel_bench_heic_grid SOURCE OUT WIDTH HEIGHT [TILE]\n");
        return 2;
    }
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const int tile = argc > 5 ? std::atoi(argv[5]) : 512;
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull() || width <= 0 || height <= 0 || tile < 64) {
        std::fprintf(stderr, "vistrel_bench_heic_grid: cannot read %s or a size is wrong\n", argv[1]);
        return 1;
    }
    const QImage filled = source.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage picture = filled.copy((filled.width() - width) / 2, (filled.height() - height) / 2, width, height);
    // Quality 80: about the bits per pixel of a phone's photo.
    const QByteArray bytes = vistrel::test::writeTiledHeif(picture, {tile, 80, {vistrel::test::codedDisplayP3Box()}});
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "vistrel_bench_heic_grid: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
