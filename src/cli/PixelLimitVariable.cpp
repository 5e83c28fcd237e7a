#include "cli/PixelLimitVariable.h"

namespace vistrel::cli {

QString pixelLimitUsageError()
{
    if (!qEnvironmentVariableIsSet("VISTREL_PIXEL_LIMIT"))
        return {};
    const QString value = qEnvironmentVariable("VISTREL_PIXEL_LIMIT");
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    if (ok && number > 0)
        return {};
    return QStringLiteral("VISTREL_PIXEL_LIMIT must be a positive whole number of pixels, such as 250000000 "
                          "(got '%1')")
        .arg(value);
}

} // namespace vistrel::cli
