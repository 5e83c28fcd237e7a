#pragma once

#include "core/shotcard/ShotCardColor.h"
#include "core/shotcard/ShotCardEdge.h"
#include "core/shotcard/ShotCardPadding.h"

#include <string>

namespace vistrel {

// The user's strip settings, remembered between launches.
struct ShotCardConfiguration {
    std::string userHandle;
    ShotCardPadding padding = ShotCardPadding::none;
    ShotCardColor background = ShotCardColor::white();
    ShotCardEdge cameraInfoAlignment = ShotCardEdge::trailing;
    bool showCameraInfo = true;
    bool showExif = true;
    bool showCreator = true;

    // Colours compare within 0.001 per channel; everything else exactly.
    friend bool operator==(const ShotCardConfiguration &a, const ShotCardConfiguration &b);
};

// All seven keys are written and all seven (and the four colour members) are required to read.
void to_json(Json &json, const ShotCardConfiguration &configuration);
void from_json(const Json &json, ShotCardConfiguration &configuration);

} // namespace vistrel
