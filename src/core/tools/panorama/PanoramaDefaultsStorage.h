#pragma once

#include "core/storage/VistrelStorage.h"
#include "core/tools/panorama/PanoramaAspectRatio.h"
#include "core/tools/panorama/PanoramaPartCount.h"

#include <memory>

namespace vistrel {

// The Panorama tool's remembered slide count (default two) and slide shape (default 16:9).
class PanoramaDefaultsStorage {
public:
    explicit PanoramaDefaultsStorage(const std::shared_ptr<PreferenceStore> &store)
        : partCount(UserDefaultKey::panoramaPartCount, PanoramaPartCount::two, store)
        , aspectRatio(UserDefaultKey::panoramaAspectRatio, PanoramaAspectRatio::r16x9, store)
    {
    }

    VistrelStorage<PanoramaPartCount> partCount;
    VistrelStorage<PanoramaAspectRatio> aspectRatio;
};

// Width over height of the editing window: the slides side by side.
constexpr double canvasAspectRatio(PanoramaAspectRatio aspectRatio, PanoramaPartCount partCount)
{
    return ratio(aspectRatio) * rawValue(partCount);
}

} // namespace vistrel
