#pragma once

#include "core/shotcard/ShotCardColor.h"
#include "core/shotcard/ShotCardConfiguration.h"
#include "core/storage/VistrelStorage.h"

#include <memory>
#include <vector>

namespace vistrel {

// The ShotCard settings in the suite store: loaded when created, written on every assignment.
class ShotCardDefaultsStorage {
public:
    explicit ShotCardDefaultsStorage(const std::shared_ptr<PreferenceStore> &suite);

    VistrelStorage<ShotCardConfiguration> configuration;
    VistrelStorage<std::vector<ShotCardColor>> recentBackgroundColors;
};

} // namespace vistrel
