#include "media/export/RegionRenderer.h"

#include <QColorSpace>
#include <QPainter>

namespace vistrel {
namespace {

void releaseParent(void *parent) { delete static_cast<QImage *>(parent); }

} // namespace

QImage renderImageRegion(const QImage &photo, const QRect &rect)
{
    if (rect.isEmpty() || photo.isNull())
        return {};
    const QImage::Format format = photo.format();
    if (photo.rect().contains(rect) && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                                        format == QImage::Format_ARGB32_Premultiplied)) {
        // A view on the photo's own rows: no copy of the pixels. The view holds a shallow copy of the
        // photo, so the rows stay alive while the tile does, and a later change to the photo detaches
        // the photo rather than altering the tile. A write to the tile detaches the tile the same way.
        const uchar *origin = photo.constBits() + qsizetype(rect.y()) * photo.bytesPerLine() + qsizetype(rect.x()) * 4;
        QImage tile(origin, rect.width(), rect.height(), photo.bytesPerLine(), format, releaseParent,
                    new QImage(photo));
        tile.setColorSpace(photo.colorSpace());
        return tile;
    }
    QImage tile(rect.size(), photo.hasAlphaChannel() || !photo.rect().contains(rect)
                                 ? QImage::Format_ARGB32_Premultiplied
                                 : QImage::Format_RGB32);
    if (tile.isNull())
        return {};
    tile.fill(Qt::transparent);
    tile.setColorSpace(photo.colorSpace());
    QPainter painter(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(-rect.x(), -rect.y()), photo);
    painter.end();
    return tile;
}

} // namespace vistrel
