/*
 * Sorts a colour argument by its shape, hex digits first and then a plain word looked up as a
 * name; anything else gives no colour.
 */
#include "cli/ColorOption.h"

#include <QRegularExpression>

namespace vistrel::cli {

std::optional<QColor> parseColor(const QString &text)
{
    // Three digits need the leading #: "#abc" passes and is doubled to "aabbcc" below, while "abc"
    // is tried as a name.
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6}|(?<=#)[0-9A-Fa-f]{3})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    const QString value = text.trimmed();
    if (hex.match(value).hasMatch()) {
        QString digits = value.startsWith(QLatin1Char('#')) ? value.mid(1) : value;
        if (digits.size() == 3)
            digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
        return QColor(QLatin1Char('#') + digits);
    }
    // Letters only, which keeps out other forms QColor would accept, such as #AARRGGBB.
    if (!name.match(value).hasMatch())
        return std::nullopt;
    const QString lower = value.toLower();
    // Qt knows the SVG names, which are CSS's but for the one CSS added later.
    if (lower == QLatin1String("rebeccapurple"))
        return QColor(0x66, 0x33, 0x99);
    // Qt accepts "transparent" as a name, so it is excluded by hand.
    if (lower != QLatin1String("transparent") && QColor::isValidColorName(lower))
        return QColor::fromString(lower);
    return std::nullopt;
}

QString colorError(const QString &text)
{
    return QStringLiteral("must be a colour as RRGGBB, #RRGGBB, #RGB or a CSS name such as white (got '%1')").arg(text);
}

} // namespace vistrel::cli
