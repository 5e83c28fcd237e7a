#pragma once

#include <QString>

#include <string_view>

namespace vistrel {

// The UTF-8 text of the Qt-free layers (raw values, labels, names) as Qt text.
inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace vistrel
