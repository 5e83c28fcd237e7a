#pragma once

#include <QString>

#include <string_view>

namespace vistrel {

// Core's texts (raw values, labels, analytics names: UTF-8) as Qt holds them.
inline QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace vistrel
