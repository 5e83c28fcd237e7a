#include "app/AppPreferenceDomains.h"

#include "core/storage/MemoryPreferenceStore.h"

namespace vistrel {

// Held in memory until the preference files are available to the app.
PreferenceDomains openAppPreferenceDomains()
{
    return {std::make_shared<MemoryPreferenceStore>(), std::make_shared<MemoryPreferenceStore>()};
}

} // namespace vistrel
