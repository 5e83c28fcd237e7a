#pragma once

#include <QString>

namespace vistrel {

// The description of an errno value in English whatever the user's locale ("No space left on
// device"), as the program's other messages and its failure reports are written.
QString systemErrorText(int code);

} // namespace vistrel
