/*
 * Ties the two strip settings to their keys in one shared store; absent or undecodable bytes leave
 * the default configuration and an empty colour list.
 */
#include "core/shotcard/ShotCardDefaultsStorage.h"

namespace vistrel {

ShotCardDefaultsStorage::ShotCardDefaultsStorage(const std::shared_ptr<PreferenceStore> &suite)
    : configuration(UserDefaultKey::shotCardConfiguration, ShotCardConfiguration{}, suite)
    , recentBackgroundColors(UserDefaultKey::shotCardRecentBackgroundColors, {}, suite)
{
}

} // namespace vistrel
