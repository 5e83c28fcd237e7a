#include "cli/PixelLimit.h"

#include "media/codecs/ImageDecoder.h"

namespace vistrel::cli {

QString plainReadError(const QString &reason)
{
    if (reason == QLatin1String("over the pixel limit")) {
        const qint64 limit = DecodeOptions::defaultPixelLimit();
        const QString amount = limit % 1000000 == 0 ? QStringLiteral("%1 megapixels").arg(limit / 1000000)
                                                    : QStringLiteral("%1 pixels").arg(limit);
        return QStringLiteral("over the pixel limit of %1 (VISTREL_PIXEL_LIMIT raises it)").arg(amount);
    }
    QString text = reason;
    // The system's texts start with a capital ("Permission denied"); the other reasons do not.
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}

} // namespace vistrel::cli
