/*
 * Tracks zoom and pan as two pairs: the current values are what is shown, the base values are
 * where the running gesture began. Drag and pinch updates are computed from the base and committed
 * to it when the gesture ends, while wheel and key steps commit at once. Each change of pan goes
 * through clampedOffset, which depends on the photo, window size and current zoom, so those must
 * be updated first.
 */
#include "core/tools/viewport/CropViewport.h"

#include "core/tools/viewport/CropMapping.h"

#include <algorithm>

namespace vistrel {

Size CropViewport::panLimits() const
{
    if (!m_photoSize)
        return {};
    Size fill;
    if (m_viewportSize.width > 0 && m_viewportSize.height > 0 && m_photoSize->width > 0 && m_photoSize->height > 0)
        fill = aspectFillSize(*m_photoSize, m_viewportSize);
    // A 4000x3000 photo in a 300x300 window can move (50, 0) at zoom 1 and (250, 150) at zoom 2.
    // The max gives 0 where nothing overflows.
    return {std::max(0.0, (fill.width * m_currentScale - m_viewportSize.width) * 0.5),
            std::max(0.0, (fill.height * m_currentScale - m_viewportSize.height) * 0.5)};
}

Size CropViewport::clampedOffset(const Size &proposed) const
{
    if (!m_photoSize)
        return {};
    const Size limits = panLimits();
    return {std::min(limits.width, std::max(-limits.width, proposed.width)),
            std::min(limits.height, std::max(-limits.height, proposed.height))};
}

void CropViewport::setCropFrame(const Rect &frame)
{
    if (frame == m_cropFrame)
        return;
    // A frame that moved without changing size is stored, but leaves the pan alone because
    // updateViewport returns early.
    m_cropFrame = frame;
    updateViewport(frame.size());
}

void CropViewport::updateViewport(const Size &size)
{
    if (size == m_viewportSize)
        return;
    // Must be set before clamping, which reads the new size.
    m_viewportSize = size;
    m_currentOffset = clampedOffset(m_currentOffset);
    m_baseOffset = m_currentOffset;
}

void CropViewport::reclampOffset()
{
    m_currentOffset = clampedOffset(m_currentOffset);
    m_baseOffset = m_currentOffset;
}

void CropViewport::resetTransform(const Size &photoSize)
{
    m_photoSize = photoSize;
    m_currentScale = m_baseScale = 1;
    m_currentOffset = m_baseOffset = {};
}

void CropViewport::clearPhoto()
{
    m_photoSize.reset();
    m_currentScale = m_baseScale = 1;
    m_currentOffset = m_baseOffset = {};
}

void CropViewport::dragChanged(const Size &translation)
{
    // The translation is the total since the drag began: with base 20, values 5 and then 12 give
    // 25 and 32, not 37.
    m_currentOffset = clampedOffset({m_baseOffset.width + translation.width, m_baseOffset.height + translation.height});
}

void CropViewport::dragEnded() { m_baseOffset = m_currentOffset; }

void CropViewport::pinchChanged(double magnification)
{
    double scale = magnification * m_baseScale;
    if (!(scale > minimumScale)) // also catches a magnification that is not a number
        scale = minimumScale;
    if (scale > maximumScale)
        scale = maximumScale;
    m_currentScale = scale;
    // Zooming out shrinks the pan limits, so an offset valid before may now uncover an edge.
    m_currentOffset = clampedOffset(m_currentOffset);
}

void CropViewport::pinchEnded()
{
    m_baseScale = m_currentScale;
    m_baseOffset = m_currentOffset;
}

void CropViewport::zoomAbout(double factor, const Point &anchor)
{
    const double previous = m_currentScale;
    const Size offset = m_currentOffset; // before the zoom's own clamp
    // pinchChanged multiplies by the base scale, so dividing by it here makes the target factor
    // times the current scale.
    pinchChanged(factor * m_currentScale / m_baseScale);
    // The photo's centre sits at the window's centre moved by the offset; scale the anchor's
    // distance from it by the zoom's change so that the same photo point stays under the anchor.
    const double ratio = m_currentScale / previous;
    const double ax = anchor.x - m_viewportSize.width * 0.5;
    const double ay = anchor.y - m_viewportSize.height * 0.5;
    // With the anchor 100 right of the centre, no pan and zoom 1 to 2, the offset becomes 100 -
    // 100 * 2 = -100. At a zoom limit the ratio is 1 and the offset stays.
    m_currentOffset = clampedOffset({ax - (ax - offset.width) * ratio, ay - (ay - offset.height) * ratio});
    pinchEnded();
}

void CropViewport::panBy(const Size &delta)
{
    m_currentOffset = clampedOffset({m_currentOffset.width + delta.width, m_currentOffset.height + delta.height});
    m_baseOffset = m_currentOffset;
}

} // namespace vistrel
