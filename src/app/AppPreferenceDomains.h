#pragma once

#include "core/storage/PreferenceDomains.h"

namespace vistrel {

// The preference domains the running app keeps its settings in.
PreferenceDomains openAppPreferenceDomains();

} // namespace vistrel
