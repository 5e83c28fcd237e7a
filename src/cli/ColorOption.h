#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace vistrel::cli {

// A colour as the command line takes it: RRGGBB, #RRGGBB, #RGB or a CSS colour name ("black",
// "rebeccapurple"), in any case. Never transparent.
std::optional<QColor> parseColor(const QString &text);

// The usage error for a value parseColor refuses.
QString colorError(const QString &text);

} // namespace vistrel::cli
