#pragma once

#include "core/geometry/Geometry.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <optional>

namespace vistrel {

// The editing window of the cutting tools: the photo scaled to cover the window, zoomed (1 to 4)
// and panned by gestures, always covering the whole window. One instance per tool screen; the
// screen feeds it measured sizes and gesture values, exports read placement().
class CropViewport {
public:
    static constexpr double minimumScale = 1;
    static constexpr double maximumScale = 4;

    // The loaded photo's upright pixel size; none while no photo is loaded.
    const std::optional<Size> &photoSize() const { return m_photoSize; }
    const Size &viewportSize() const { return m_viewportSize; }
    double currentScale() const { return m_currentScale; }
    double baseScale() const { return m_baseScale; }
    const Size &currentOffset() const { return m_currentOffset; }
    const Size &baseOffset() const { return m_baseOffset; }
    const Rect &cropFrame() const { return m_cropFrame; }

    ViewportPlacement placement() const { return {m_viewportSize, m_currentScale, m_currentOffset}; }

    // How far the photo can be panned each way at the current zoom: (mx, my); (0, 0) without a photo.
    Size panLimits() const;
    // The proposed pan limited so that the zoomed photo still covers the window; (0, 0) without a photo.
    Size clampedOffset(const Size &proposed) const;

    // The window's measured frame changed.
    void setCropFrame(const Rect &frame);
    void updateViewport(const Size &size);
    // A tool option changed the window's shape: keep the zoom, pull the pan back inside.
    void reclampOffset();
    // A new photo was loaded: zoom 1, centred.
    void resetTransform(const Size &photoSize);
    // The photo was taken away.
    void clearPhoto();

    void dragChanged(const Size &translation);
    void dragEnded();
    void pinchChanged(double magnification);
    void pinchEnded();

    // One step of a mouse wheel or a zoom key: the zoom multiplied by factor (kept within 1 to 4)
    // so that the photo point under anchor (window coordinates) stays under it; committed at once.
    void zoomAbout(double factor, const Point &anchor);
    // One step of an arrow key: the pan moved by delta, clamped and committed at once.
    void panBy(const Size &delta);

private:
    std::optional<Size> m_photoSize;
    Size m_viewportSize;
    double m_currentScale = 1;
    double m_baseScale = 1;
    Size m_currentOffset;
    Size m_baseOffset;
    Rect m_cropFrame;
};

} // namespace vistrel
