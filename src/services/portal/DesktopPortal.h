#pragma once

#include <QString>

namespace vistrel::DesktopPortal {

// Where the XDG desktop portal answers on the session bus.
inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace vistrel::DesktopPortal
