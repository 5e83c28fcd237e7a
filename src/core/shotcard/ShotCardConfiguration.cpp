/*
 * Compares card configurations and maps them to and from a JSON object. Writing and reading use
 * the same seven keys, so a renamed key must change in both. Reading is strict: a missing key or a
 * wrong type throws instead of falling back to a default, and unknown keys are ignored.
 */
#include "core/shotcard/ShotCardConfiguration.h"

namespace vistrel {

// Backgrounds are compared with a tolerance, so red values of 0.5 and 0.5005 leave two
// configurations equal. A new member has to be added here by hand.
bool operator==(const ShotCardConfiguration &a, const ShotCardConfiguration &b)
{
    return a.userHandle == b.userHandle && a.padding == b.padding && nearlyEqual(a.background, b.background) &&
           a.cameraInfoAlignment == b.cameraInfoAlignment && a.showCameraInfo == b.showCameraInfo &&
           a.showExif == b.showExif && a.showCreator == b.showCreator;
}

void to_json(Json &json, const ShotCardConfiguration &configuration)
{
    json = Json::object();
    json["userHandle"] = configuration.userHandle;
    json["padding"] = configuration.padding;
    json["background"] = configuration.background;
    json["cameraInfoAlignment"] = configuration.cameraInfoAlignment;
    json["showCameraInfo"] = configuration.showCameraInfo;
    json["showExif"] = configuration.showExif;
    json["showCreator"] = configuration.showCreator;
}

namespace {

bool requiredBool(const Json &json, const char *key)
{
    // at() throws when the key is absent, so absence is not read as false.
    const Json &value = json.at(key);
    if (!value.is_boolean())
        throw nlohmann::json::type_error::create(302, "boolean expected", &value);
    return value.get<bool>();
}

} // namespace

void from_json(const Json &json, ShotCardConfiguration &configuration)
{
    const Json &handle = json.at("userHandle");
    if (!handle.is_string())
        throw nlohmann::json::type_error::create(302, "string expected", &handle);
    configuration.userHandle = handle.get<std::string>();
    // Nested types are read by their own conversions, whose exceptions pass through to the caller.
    // Members are assigned one at a time, so those before a failing one have already changed.
    configuration.padding = json.at("padding").get<ShotCardPadding>();
    configuration.background = json.at("background").get<ShotCardColor>();
    configuration.cameraInfoAlignment = json.at("cameraInfoAlignment").get<ShotCardEdge>();
    configuration.showCameraInfo = requiredBool(json, "showCameraInfo");
    configuration.showExif = requiredBool(json, "showExif");
    configuration.showCreator = requiredBool(json, "showCreator");
}

} // namespace vistrel
