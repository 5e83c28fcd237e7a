#pragma once

#include "core/storage/PreferenceStore.h"

#include <memory>

namespace vistrel {

// The two preferences domains of the app: the suite ("<bundle id>.storage") with the JSON
// settings, and the standard domain with the plain launch and review counters.
struct PreferenceDomains {
    std::shared_ptr<PreferenceStore> suite;
    std::shared_ptr<PreferenceStore> standard;
};

} // namespace vistrel
