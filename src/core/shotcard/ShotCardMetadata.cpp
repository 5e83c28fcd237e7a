/*
 * Tests photo metadata for showable text and codes it to and from JSON. Writing puts in all seven
 * texts, empty ones too, and reading demands all seven, so the two functions must change together.
 * The capture date alone may be absent.
 */
#include "core/shotcard/ShotCardMetadata.h"

#include "core/shotcard/TextTrimming.h"

namespace vistrel {

bool hasDisplayableMetadata(const ShotCardMetadata &metadata)
{
    // The capture date is left out, so a photo with nothing but a date counts as having no
    // metadata.
    for (const std::string *text : {&metadata.camera, &metadata.model, &metadata.lens, &metadata.focalLength,
                                    &metadata.iso, &metadata.shutterSpeed, &metadata.aperture}) {
        if (!trimWhitespaceAndNewlines(*text).empty())
            return true;
    }
    return false;
}

void to_json(Json &json, const ShotCardMetadata &metadata)
{
    json = Json::object();
    json["camera"] = metadata.camera;
    json["model"] = metadata.model;
    json["lens"] = metadata.lens;
    json["focalLength"] = metadata.focalLength;
    json["iso"] = metadata.iso;
    json["shutterSpeed"] = metadata.shutterSpeed;
    json["aperture"] = metadata.aperture;
    if (metadata.captureDate)
        json["captureDate"] = metadata.captureDate->time_since_epoch().count();
}

void from_json(const Json &json, ShotCardMetadata &metadata)
{
    // at() throws when a key is missing and get() when it is not a string; fields read before that
    // keep their new values.
    metadata.camera = json.at("camera").get<std::string>();
    metadata.model = json.at("model").get<std::string>();
    metadata.lens = json.at("lens").get<std::string>();
    metadata.focalLength = json.at("focalLength").get<std::string>();
    metadata.iso = json.at("iso").get<std::string>();
    metadata.shutterSpeed = json.at("shutterSpeed").get<std::string>();
    metadata.aperture = json.at("aperture").get<std::string>();
    // Cleared first so that a reused record does not keep its old date when the key is absent or
    // null.
    metadata.captureDate.reset();
    if (const auto it = json.find("captureDate"); it != json.end() && !it->is_null())
        metadata.captureDate = std::chrono::sys_seconds(std::chrono::seconds(it->get<std::int64_t>()));
}

} // namespace vistrel
