// Draws the brand wordmarks of the ShotCard strip: each brand's name set in a fitting open typeface
// (Inter, DejaVu, Syne), turned into outlines and written as SVG paths in a light-appearance
// variant (dark ink) and a dark-appearance variant (light ink). Not part of the build; rerun after
// changing a wordmark:
//
//   g++ -std=c++20 -fPIC make-wordmarks.cpp -o /tmp/make-wordmarks $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make-wordmarks ../fonts /usr/share/fonts/opentype/inter \
//       /usr/share/fonts/truetype/dejavu .
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>

#include <cstdio>

namespace {

struct Wordmark {
    const char *name; // file name (the image name without "Brands/")
    const char *text;
    const char *fontFile; // relative to one of the font folders
    qreal letterSpacing;  // in percent of the normal advance
};

const Wordmark wordmarks[] = {
    {"apple", "Apple", "InterDisplay-SemiBold.otf", 98},   {"sony", "SONY", "DejaVuSerif-Bold.ttf", 112},
    {"canon", "Canon", "DejaVuSerif-BoldItalic.ttf", 100}, {"nikon", "NIKON", "Inter-BlackItalic.otf", 100},
    {"fujifilm", "FUJIFILM", "Inter-ExtraBold.otf", 104},  {"panasonic", "Panasonic", "Inter-Bold.otf", 100},
    {"leica", "Leica", "DejaVuSerif-Italic.ttf", 100},     {"olympus", "OLYMPUS", "DejaVuSerif-Bold.ttf", 106},
    {"om-system", "OM SYSTEM", "Inter-Bold.otf", 108},     {"hasselblad", "HASSELBLAD", "Inter-Medium.otf", 125},
    {"dji", "dji", "Syne_800ExtraBold.ttf", 100},          {"go-pro", "GoPro", "Inter-Black.otf", 96},
};

QString pathData(const QPainterPath &path)
{
    QString data;
    QTextStream out(&data);
    out.setRealNumberPrecision(5);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            out << 'M' << e.x << ',' << e.y;
        } else if (e.isLineTo()) {
            out << 'L' << e.x << ',' << e.y;
        } else if (e.isCurveTo()) {
            const auto c2 = path.elementAt(i + 1);
            const auto end = path.elementAt(i + 2);
            out << 'C' << e.x << ',' << e.y << ' ' << c2.x << ',' << c2.y << ' ' << end.x << ',' << end.y;
            i += 2;
        }
    }
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList folders = app.arguments().mid(1, argc - 2);
    const QString output = app.arguments().last();
    for (const Wordmark &mark : wordmarks) {
        QRawFont font;
        for (const QString &folder : folders) {
            if (!font.isValid() && QFile::exists(folder + '/' + mark.fontFile))
                font = QRawFont(folder + '/' + mark.fontFile, 100, QFont::PreferNoHinting);
        }
        if (!font.isValid()) {
            std::fprintf(stderr, "missing font %s\n", mark.fontFile);
            return 1;
        }
        // Glyph outlines laid side by side, the advance widened by the letter spacing.
        const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUtf8(mark.text));
        const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        QPainterPath path;
        qreal x = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            path.addPath(font.pathForGlyph(glyphs[i]).translated(x, 0));
            x += advances[i].x() * mark.letterSpacing / 100;
        }
        path.setFillRule(Qt::WindingFill);
        const QRectF bounds = path.boundingRect();
        path.translate(-bounds.topLeft());
        const QString d = pathData(path);
        const QString viewBox =
            QStringLiteral("0 0 %1 %2").arg(bounds.width(), 0, 'f', 2).arg(bounds.height(), 0, 'f', 2);
        for (const auto &[suffix, ink] : {std::pair{"", "#111111"}, std::pair{"-dark", "#F4F4F4"}}) {
            QFile file(output + '/' + mark.name + suffix + ".svg");
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 1;
            QTextStream svg(&file);
            svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << viewBox << "\" width=\""
                << QString::number(bounds.width(), 'f', 2) << "\" height=\"" << QString::number(bounds.height(), 'f', 2)
                << "\">\n<path fill=\"" << ink << "\" fill-rule=\"nonzero\" d=\"" << d << "\"/>\n</svg>\n";
        }
    }
    return 0;
}
