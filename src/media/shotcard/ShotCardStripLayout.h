#pragma once

#include "core/shotcard/ShotCardBlockPlacement.h"
#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardGeometry.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/shotcard/BrandLogoImage.h"

#include <QFont>
#include <QString>

#include <optional>

class QPaintDevice;

namespace vistrel {

// A strip line too wide for its room is drawn smaller, down to this share of its size, and only
// then cut with "…".
inline constexpr double shotCardMinimumTextScale = 0.6;

// The strip's text face (the bundled Inter) at a size in pixels of `device`.
QFont shotCardStripFont(double pixelSize, QFont::Weight weight, const QPaintDevice &device);

// One line of the strip as it is drawn.
struct ShotCardStripLine {
    QString text;         // one line; ends in "…" where even the smallest size is too wide; empty: none
    Rect rect;            // canvas pixels, as tall as the line at the block's size; the text is centred in it
    double pixelSize = 0; // the block's size, or less where the line had to shrink
    QFont::Weight weight = QFont::Normal;
    bool alignRight = false; // keeps to its rectangle's right end (the camera name beside a logo at the right)
};

// The strip's content placed and fitted: each line keeps to its own room (the two blocks never run
// into each other, the handle stays inside the strip's insets), shrinks to fit and is cut with "…"
// only below 60 % of its size; the logo and divider stay beside the camera name as drawn. The file
// and the preview on screen both draw this, so they agree.
struct ShotCardStripContent {
    ShotCardStripLine cameraName;
    ShotCardStripLine settingsLine;
    ShotCardStripLine handle;
    std::optional<CameraBrand> brand; // with logoRect: the wordmark to draw
    std::optional<Rect> logoRect;
    std::optional<ShotCardDivider> divider;
    LogoAppearance appearance = LogoAppearance::light;
};

// The content of the strip of `geometry` (a picture's, in its pixels), its texts measured on
// `device` (the canvas, or an image of the same kind).
ShotCardStripContent layoutShotCardStrip(const ShotCardGeometry &geometry, const ShotCardLayout &layout,
                                         const ShotCardConfiguration &configuration, const QPaintDevice &device);

} // namespace vistrel
