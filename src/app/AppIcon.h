#pragma once

#include <QIcon>

namespace vistrel::app {

// The application's icon for the window and the taskbar, drawn from the bundled SVG at the sizes
// window managers ask for (no icon-engine plugin needed).
QIcon appIcon();

} // namespace vistrel::app
