/*
 * Renders the bundled SVG once per size into a transparent image and collects the results in one
 * icon; an SVG that cannot be loaded gives an empty icon.
 */
#include "app/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace vistrel::app {

QIcon appIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/icons/app/com.dorwick.vistrel.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        // Painting must end before the image is converted below.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace vistrel::app
