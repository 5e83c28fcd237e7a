#pragma once

#include "core/storage/VistrelStorage.h"
#include "core/tools/grid/GridLayoutOption.h"

#include <memory>

namespace vistrel {

// The Grid tool's remembered layout (default 3 x 3).
class GridDefaultsStorage {
public:
    explicit GridDefaultsStorage(std::shared_ptr<PreferenceStore> store)
        : layout(UserDefaultKey::gridLayout, GridLayoutOption::r3x3, std::move(store))
    {
    }

    VistrelStorage<GridLayoutOption> layout;
};

} // namespace vistrel
