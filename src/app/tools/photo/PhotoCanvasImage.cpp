#include "app/tools/photo/PhotoCanvasImage.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace vistrel {

PhotoCanvasImage::PhotoCanvasImage(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void PhotoCanvasImage::setImage(const QImage &image)
{
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    m_imageChanged = true;
    update();
    emit imageChanged();
}

void PhotoCanvasImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *PhotoCanvasImage::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        m_imageChanged = !m_image.isNull(); // upload once the item has a size again
        return nullptr;
    }
    // A new node (the first frame, or after the scene graph was rebuilt) needs the texture too.
    if (!node || m_imageChanged) {
        QSGTexture *texture = window()->createTextureFromImage(m_image);
        if (!texture) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
            // Mipmaps keep a strongly reduced photo smooth; they are made once, on the GPU.
            node->setMipmapFiltering(QSGTexture::Linear);
        }
        node->setTexture(texture); // deletes the previous texture, which the node owns
        node->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
        m_imageChanged = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace vistrel
