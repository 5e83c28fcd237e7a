#pragma once

#include <QUrl>

#include <functional>

namespace vistrel {

// Opens a web or store address with the desktop's default handler; false when the address is
// empty or malformed or no installed application handles it. Tests put a recorder in its place.
using LinkOpener = std::function<bool(const QUrl &url)>;

// The desktop's: QDesktopServices, once the desktop's associations name an application for it.
bool openWithDesktop(const QUrl &url);

} // namespace vistrel
