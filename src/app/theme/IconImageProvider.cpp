/*
 * Draws a bundled SVG icon in a requested colour and size; ids have the form file/colour, with the
 * colour in hex without its #.
 */
#include "app/theme/IconImageProvider.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace vistrel {

IconImageProvider::IconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage renderIcon(const QString &file, const QColor &color, const QSize &size)
{
    // Slashes and dots are refused, which keeps the name inside :/icons.
    static const QRegularExpression safeName(QStringLiteral("^[a-z0-9-]+$"));
    if (!safeName.match(file).hasMatch() || !size.isValid() || size.isEmpty())
        return {};
    QFile source(QStringLiteral(":/icons/%1.svg").arg(file));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = source.readAll();
    // HexRgb drops the alpha, so the painter's opacity applies it below.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(color.alphaF());
    renderer.render(&painter);
    return image;
}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString file = id.section(QLatin1Char('/'), 0, 0);
    // For "star/80ff0000" this is "#80ff0000": red with alpha 128, drawn about half opaque. A
    // missing or malformed colour falls back to black.
    const QColor color = QColor(QLatin1Char('#') + id.section(QLatin1Char('/'), 1, 1));
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(48, 48);
    QImage image = renderIcon(file, color.isValid() ? color : QColor(Qt::black), target);
    // Reports 0 by 0 when the icon could not be drawn.
    if (size)
        *size = image.size();
    return image;
}

} // namespace vistrel
