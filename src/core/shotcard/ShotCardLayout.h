#pragma once

#include "core/shotcard/CameraBrand.h"
#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"

#include <optional>
#include <string>

namespace vistrel {

// What the strip under the photo shows.
struct ShotCardLayout {
    std::optional<CameraBrand> brand; // logo; none when camera info is hidden or the maker unknown
    std::string cameraName;
    std::string settingsLine; // "ISO 100 · 1/250s · f/2.8"
    std::string handle;

    bool isEmpty() const { return !brand && cameraName.empty() && settingsLine.empty() && handle.empty(); }
    friend bool operator==(const ShotCardLayout &, const ShotCardLayout &) = default;
};

ShotCardLayout makeShotCardLayout(const ShotCardMetadata &metadata, const ShotCardConfiguration &configuration);

} // namespace vistrel
