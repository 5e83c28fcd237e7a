#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The photo on a tool's canvas: the image stretched over the item's bounds, drawn from one texture
// that is uploaded when the image changes. Moving or scaling the item (a drag, a pinch, a resized
// window) only changes where that texture is drawn; the pixels are never touched again.
class PhotoCanvasImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit PhotoCanvasImage(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

signals:
    void imageChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QImage m_image;
    bool m_imageChanged = false;
};

} // namespace vistrel
