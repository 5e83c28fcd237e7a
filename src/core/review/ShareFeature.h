#pragma once

#include "core/tools/Tool.h"

namespace vistrel {

// The tool a rating request comes from; sent as its analytics name.
using ShareFeature = Tool;

} // namespace vistrel
