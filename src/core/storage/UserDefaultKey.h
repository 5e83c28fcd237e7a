/*
 * Maps each app setting to the name it is stored under. VistrelStorage keeps a key and passes it
 * through storedName for both reading and writing, so the returned texts, not the enumerator names
 * or their numbers, tie saved settings to the code. The standard domain's names stand apart as
 * plain strings.
 */
#pragma once

#include <array>
#include <string_view>

namespace vistrel {

// The stored settings, in declaration order. The stored names keep the older tool words
// ("swipeable" for the panorama tool, all-lower-case "shotcard").
namespace VistrelDefaultStorage {

// A new setting needs an entry here, one in allUserDefaultKeys and a case in storedName.
enum class UserDefaultKey {
    storageSchemaVersion,
    squareCropAspectRatio,
    squareCropBorderDirection,
    squareCropBorderColor,
    squareCropRecentBorderColors,
    shotCardConfiguration,
    shotCardRecentBackgroundColors,
    panoramaPartCount,
    panoramaAspectRatio,
    gridLayout,
    onboardingCompletedSteps,
    appearanceMode,
    exportKeepsHdr,
};

// The array's size comes from its entries, so a key left out still compiles and is simply missed
// by code that walks the list.
inline constexpr std::array allUserDefaultKeys{
    UserDefaultKey::storageSchemaVersion,
    UserDefaultKey::squareCropAspectRatio,
    UserDefaultKey::squareCropBorderDirection,
    UserDefaultKey::squareCropBorderColor,
    UserDefaultKey::squareCropRecentBorderColors,
    UserDefaultKey::shotCardConfiguration,
    UserDefaultKey::shotCardRecentBackgroundColors,
    UserDefaultKey::panoramaPartCount,
    UserDefaultKey::panoramaAspectRatio,
    UserDefaultKey::gridLayout,
    UserDefaultKey::onboardingCompletedSteps,
    UserDefaultKey::appearanceMode,
    UserDefaultKey::exportKeepsHdr,
};

// Changing a returned text orphans the saved entry: VistrelStorage finds nothing under the new
// name and starts from the default. The texts must also stay distinct, or two settings would
// overwrite each other's bytes.
constexpr std::string_view storedName(UserDefaultKey key)
{
    // Without a default label, compilers can warn when an enumerator has no case.
    switch (key) {
    case UserDefaultKey::storageSchemaVersion: return "vistrel.storageSchemaVersion";
    case UserDefaultKey::squareCropAspectRatio: return "vistrel.squareCrop.aspectRatio";
    case UserDefaultKey::squareCropBorderDirection: return "vistrel.squareCrop.borderDirection";
    case UserDefaultKey::squareCropBorderColor: return "vistrel.squareCrop.borderColor";
    case UserDefaultKey::squareCropRecentBorderColors: return "vistrel.squareCrop.recentBorderColors";
    case UserDefaultKey::shotCardConfiguration: return "vistrel.shotcard.configuration";
    case UserDefaultKey::shotCardRecentBackgroundColors: return "vistrel.shotcard.recentBackgroundColors";
    case UserDefaultKey::panoramaPartCount: return "vistrel.swipeable.partCount";
    case UserDefaultKey::panoramaAspectRatio: return "vistrel.swipeable.aspectRatio";
    case UserDefaultKey::gridLayout: return "vistrel.grid.layout";
    case UserDefaultKey::onboardingCompletedSteps: return "vistrel.onboarding.completedSteps";
    case UserDefaultKey::appearanceMode: return "vistrel.appearance.mode";
    case UserDefaultKey::exportKeepsHdr: return "vistrel.export.keepsHdr";
    }
    // Reached only when no case matches, such as for a number cast to the enumeration.
    return {};
}

} // namespace VistrelDefaultStorage

using VistrelDefaultStorage::UserDefaultKey;

// Plain values of the standard domain, stored natively (not as JSON).
namespace StandardDefaultsKey {
// These names are not UserDefaultKey entries, so neither allUserDefaultKeys nor storedName covers
// them.
inline constexpr const char *appLaunchCount = "AppLaunchCountKey";
inline constexpr const char *lastRatedVersion = "LastRatedVersionKey";
inline constexpr const char *lastReviewPromptDate = "LastReviewPromptDateKey";
} // namespace StandardDefaultsKey

} // namespace vistrel
