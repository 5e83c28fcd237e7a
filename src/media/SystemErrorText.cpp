#include "media/SystemErrorText.h"

#include <cstring>

namespace vistrel {

QString systemErrorText(int code)
{
    // strerror follows LC_MESSAGES, which the application took from the environment.
    if (const char *text = ::strerrordesc_np(code))
        return QString::fromLatin1(text);
    return QStringLiteral("Unknown error %1").arg(code);
}

} // namespace vistrel
