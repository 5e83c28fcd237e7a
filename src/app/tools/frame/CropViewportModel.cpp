/*
 * Turns the canvas's measurements and gestures into calls on one CropViewport and tells QML when
 * the photo's placement moved. Calls that can move it go through change(), which compares window
 * size, zoom and pan before and after. A drag or pinch sends its changes first and its end last. A
 * followed loader resets the placement at each new preview. The getters compute their values from
 * the viewport on demand, so nothing here can fall out of step with it.
 */
#include "app/tools/frame/CropViewportModel.h"

#include "app/tools/photo/PhotoLoader.h"
#include "core/tools/viewport/CropMapping.h"

namespace vistrel {

CropViewportModel::CropViewportModel(QObject *parent)
    : QObject(parent)
{
}

// The placement taken first is a copy, so apply() may alter the viewport freely. The photo's size
// is not compared: a caller that changes it must signal that itself.
template <typename Change> void CropViewportModel::change(Change &&apply)
{
    const ViewportPlacement before = m_viewport.placement();
    apply();
    const ViewportPlacement after = m_viewport.placement();
    if (before.viewportSize != after.viewportSize || before.scale != after.scale || before.offset != after.offset)
        emit placementChanged();
}

void CropViewportModel::setLoader(PhotoLoader *loader)
{
    if (loader == m_loader)
        return;
    // The handler reads m_loader, not the sender, so an old loader left connected would reset the
    // canvas to the new loader's photo size. With no connection yet, this does nothing.
    disconnect(m_loaderConnection);
    m_loader = loader;
    if (loader)
        m_loaderConnection =
            connect(loader, &PhotoLoader::previewReady, this, [this] { resetTransform(m_loader->photoSize()); });
    emit loaderChanged();
}

QSizeF CropViewportModel::viewportSize() const
{
    return {m_viewport.viewportSize().width, m_viewport.viewportSize().height};
}

QSizeF CropViewportModel::offset() const
{
    return {m_viewport.currentOffset().width, m_viewport.currentOffset().height};
}

QRectF CropViewportModel::photoRect() const
{
    if (!m_viewport.photoSize())
        return {};
    const Size window = m_viewport.viewportSize();
    // Written as a negated test so that a NaN size also gives an empty rectangle.
    if (!(window.width > 0) || !(window.height > 0))
        return {};
    // With a fill size of 450 x 300 in a 300 x 300 window, zoom 2 and no pan, the rectangle is 900
    // x 600 at (-300, -150).
    const Size fill = aspectFillSize(*m_viewport.photoSize(), window);
    const double width = fill.width * m_viewport.currentScale();
    const double height = fill.height * m_viewport.currentScale();
    return {m_viewport.currentOffset().width + (window.width - width) * 0.5,
            m_viewport.currentOffset().height + (window.height - height) * 0.5, width, height};
}

bool CropViewportModel::canPan() const
{
    const Size limits = m_viewport.panLimits();
    return limits.width > 0 || limits.height > 0;
}

void CropViewportModel::resetTransform(const QSize &photoSize)
{
    // Read before the change, which sets the size hasPhoto() looks at. Replacing one photo with
    // another leaves hasPhoto true, so photoChanged stays silent.
    const bool hadPhoto = hasPhoto();
    change([&] { m_viewport.resetTransform({double(photoSize.width()), double(photoSize.height())}); });
    // A new photo of another shape moves the drawn rectangle even when zoom and pan stay at rest.
    emit placementChanged();
    if (!hadPhoto)
        emit photoChanged();
}

void CropViewportModel::clearPhoto()
{
    if (!hasPhoto())
        return;
    change([&] { m_viewport.clearPhoto(); });
    emit photoChanged();
}

void CropViewportModel::setViewportSize(const QSizeF &size)
{
    change([&] { m_viewport.updateViewport({size.width(), size.height()}); });
}

void CropViewportModel::reclampOffset()
{
    change([&] { m_viewport.reclampOffset(); });
}

void CropViewportModel::dragChanged(const QPointF &translation)
{
    change([&] { m_viewport.dragChanged({translation.x(), translation.y()}); });
}

void CropViewportModel::dragEnded() { m_viewport.dragEnded(); }

void CropViewportModel::pinchChanged(double magnification)
{
    change([&] { m_viewport.pinchChanged(magnification); });
}

void CropViewportModel::pinchEnded() { m_viewport.pinchEnded(); }

void CropViewportModel::zoomAbout(double factor, const QPointF &anchor)
{
    change([&] { m_viewport.zoomAbout(factor, {anchor.x(), anchor.y()}); });
}

void CropViewportModel::panBy(double dx, double dy)
{
    change([&] { m_viewport.panBy({dx, dy}); });
}

void CropViewportModel::resetZoom()
{
    if (!m_viewport.photoSize())
        return;
    // The pinch is relative to the base zoom: from 2.5 the factor is 0.4, giving 1. The pan is
    // read only after the pinch has ended, so what is undone is the offset left at zoom 1. One
    // change() around all three steps gives at most one signal.
    change([&] {
        m_viewport.pinchChanged(1 / m_viewport.baseScale());
        m_viewport.pinchEnded();
        m_viewport.panBy({-m_viewport.currentOffset().width, -m_viewport.currentOffset().height});
    });
}

} // namespace vistrel
