#pragma once

#include "core/storage/JsonCoding.h"

#include <chrono>
#include <optional>
#include <string>

namespace vistrel {

// Camera and exposure details of one photo as finished display texts; an unknown value is the
// empty text. The strip only picks, tests and joins these texts.
struct ShotCardMetadata {
    std::string camera;       // maker as stored: "Canon"
    std::string model;        // "iPhone 15 Pro"
    std::string lens;         // "RF24-105mm F4 L IS USM"
    std::string focalLength;  // "26mm", "6.9mm"
    std::string iso;          // digits only: "100"
    std::string shutterSpeed; // "1/250s", "2s", "2.5s"
    std::string aperture;     // "f/2.8"
    std::optional<std::chrono::sys_seconds> captureDate;

    friend bool operator==(const ShotCardMetadata &, const ShotCardMetadata &) = default;
};

// True when any of the seven texts holds more than white space.
bool hasDisplayableMetadata(const ShotCardMetadata &metadata);

// Keyed form: the field names; captureDate (seconds since 1970) only when present.
void to_json(Json &json, const ShotCardMetadata &metadata);
void from_json(const Json &json, ShotCardMetadata &metadata);

} // namespace vistrel
