#pragma once

#include <string>

namespace vistrel::cli {

// The usage error for a VISTREL_PIXEL_LIMIT that is set but is not a positive whole number; empty
// when it is unset or valid.
std::string pixelLimitUsageError();

} // namespace vistrel::cli
