// Writes a smooth test photo as PNG: make_test_photo PATH WIDTH HEIGHT. Command-line regressions
// make their input with it instead of committing image files.
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_test_photo PATH WIDTH HEIGHT\n");
        return 2;
    }
    const int width = QByteArray(argv[2]).toInt();
    const int height = QByteArray(argv[3]).toInt();
    QImage photo(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, 128);
    }
    return photo.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
