#pragma once

#include "core/tools/Tool.h"

namespace vistrel {

// The tool screen the home screen pushes: a card leads to its own tool's screen.
using HomeDestination = Tool;

} // namespace vistrel
