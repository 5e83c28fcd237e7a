#include "services/links/LinkOpener.h"

#include "services/links/MimeAssociations.h"

#include <QDesktopServices>

namespace vistrel {

bool openWithDesktop(const QUrl &url)
{
    // The desktop's opener says yes whenever it could start xdg-open, even with no browser to
    // hand the address to; the associations tell whether one is there.
    if (!MimeAssociations::fromEnvironment().opens(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace vistrel
