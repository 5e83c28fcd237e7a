/*
 * Turns photo metadata and the user's switches into the texts and logo of the strip. Each switch
 * guards its own fields, and a part switched off keeps its empty default, which is what isEmpty
 * tests.
 */
#include "core/shotcard/ShotCardLayout.h"

#include "core/shotcard/TextTrimming.h"

#include <vector>

namespace vistrel {

ShotCardLayout makeShotCardLayout(const ShotCardMetadata &metadata, const ShotCardConfiguration &configuration)
{
    ShotCardLayout layout;
    const std::string camera = trimWhitespaceAndNewlines(metadata.camera);
    const std::string model = trimWhitespaceAndNewlines(metadata.model);
    if (configuration.showCameraInfo) {
        layout.brand = detectCameraBrand(camera, model);
        // The maker's name stands in when the model is blank after trimming.
        layout.cameraName = model.empty() ? camera : model;
    }
    if (configuration.showExif) {
        std::vector<std::string> parts;
        if (!metadata.iso.empty())
            parts.push_back("ISO " + metadata.iso);
        if (!metadata.shutterSpeed.empty())
            parts.push_back(metadata.shutterSpeed);
        if (!metadata.aperture.empty())
            parts.push_back(metadata.aperture);
        // Joining after the empty values are dropped puts the separator between present parts:
        // without a shutter speed, "ISO 100 · f/2.8".
        for (std::size_t i = 0; i < parts.size(); ++i)
            layout.settingsLine += (i == 0 ? "" : " \u00B7 ") + parts[i];
    }
    if (configuration.showCreator)
        layout.handle = trimWhitespaceAndNewlines(configuration.userHandle);
    return layout;
}

} // namespace vistrel
