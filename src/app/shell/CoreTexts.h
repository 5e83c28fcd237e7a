#pragma once

#include <QString>

#include <string_view>

namespace vistrel {

// A label of the Qt-free core (a tool's name and line on Home, an appearance's title) in the
// window's language. Only what is shown goes through here: the raw values, the analytics
// parameters and the stored settings keep core's English text.
QString coreText(std::string_view text);

} // namespace vistrel
