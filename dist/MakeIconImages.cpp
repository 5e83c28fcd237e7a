// Renders the application icon's PNG sizes from its SVG, laid out as the hicolor theme wants them:
//   make_icon_images ICON.svg OUTPUT_FOLDER SIZE...
// writes OUTPUT_FOLDER/<SIZE>x<SIZE>/apps/<name of ICON.svg>.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

// Loads the SVG once and renders it afresh for each requested size, so a small icon is drawn from
// the outlines and not scaled down from a larger image. Sizes are handled in argument order and
// the first failure ends the run, leaving the images already written in place. Exit status 2 means
// bad arguments, 1 an unreadable SVG or a failed write.
int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icon_images ICON.svg OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "make_icon_images: cannot read %s\n", argv[1]);
        return 1;
    }
    // Only the last suffix is dropped, so org.example.App.svg gives org.example.App.
    const QString name = QFileInfo(svgPath).completeBaseName();
    for (int i = 3; i < argc; ++i) {
        // Text without a leading number becomes 0 and is refused by the range test below.
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "make_icon_images: bad size '%s'\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "make_icon_images: cannot write into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
