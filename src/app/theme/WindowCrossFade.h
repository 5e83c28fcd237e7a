#pragma once

class QQuickWindow;

namespace vistrel {

// Covers the window with a snapshot of its current content that fades out over the duration,
// so whatever changes underneath dissolves in. The overlay takes no input and removes itself.
void crossFadeWindow(QQuickWindow *window, int durationMs);

} // namespace vistrel
