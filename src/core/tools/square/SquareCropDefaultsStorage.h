#pragma once

#include "core/storage/VistrelStorage.h"
#include "core/tools/square/SquareAspectRatio.h"
#include "core/tools/square/SquareBorderColor.h"
#include "core/tools/square/SquareBorderDirection.h"

#include <memory>
#include <vector>

namespace vistrel {

// The Square tool's remembered window shape, band direction, border colour and the last three
// custom colours (oldest first).
class SquareCropDefaultsStorage {
public:
    static constexpr std::size_t maximumRecentColors = 3;

    explicit SquareCropDefaultsStorage(const std::shared_ptr<PreferenceStore> &store);

    // Records a custom colour as the newest recent colour, moving it there if it is already listed.
    void addRecentBorderColor(double red, double green, double blue, double alpha);

    VistrelStorage<SquareAspectRatio> aspectRatio;
    VistrelStorage<SquareBorderDirection> borderDirection;
    VistrelStorage<SquareBorderColor> borderColor;
    VistrelStorage<std::vector<SquareBorderColor>> recentBorderColors;
};

// White, black, then the recent colours that are neither.
std::vector<SquareBorderColor> quickBorderColors(const std::vector<SquareBorderColor> &recentColors);

} // namespace vistrel
