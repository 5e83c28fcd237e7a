/*
 * Hands an address to the desktop's handler, refusing invalid or scheme-less ones first.
 */
#include "services/links/LinkOpener.h"

#include <QDesktopServices>

namespace vistrel {

bool openWithDesktop(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace vistrel
