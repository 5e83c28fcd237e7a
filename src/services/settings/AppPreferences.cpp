/*
 * Ties the onboarding steps to their key in the store passed in.
 */
#include "services/settings/AppPreferences.h"

namespace vistrel {

AppPreferences::AppPreferences(std::shared_ptr<PreferenceStore> suite)
    : m_onboardingCompletedSteps(UserDefaultKey::onboardingCompletedSteps, {}, std::move(suite))
{
}

} // namespace vistrel
