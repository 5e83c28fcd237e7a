#pragma once

#include "core/storage/VistrelStorage.h"

#include <memory>
#include <string>
#include <vector>

namespace vistrel {

// The app-wide stored settings that no single screen owns, built once by the composition root
// and handed to whoever needs them. The appearance mode's wrapper lives with the theme manager,
// which owns that enumeration.
class AppPreferences {
public:
    explicit AppPreferences(std::shared_ptr<PreferenceStore> suite);

    // The raw values of the completed onboarding steps, in the order they were completed.
    VistrelStorage<std::vector<std::string>> &onboardingCompletedSteps() { return m_onboardingCompletedSteps; }

private:
    VistrelStorage<std::vector<std::string>> m_onboardingCompletedSteps;
};

} // namespace vistrel
