#pragma once

#include <array>
#include <string>

namespace vistrel {

// How one channel of a gain map's 8-bit values turns into a boost, in the terms of ISO 21496-1.
// Each value v gives r = (v / 255)^(1 / gamma) and a boost of 2^(min (1 - r) + max r) (log2 units,
// as are the headrooms below), applied as HDR = (SDR + baseOffset) boost - alternateOffset in
// linear light.
struct GainMapChannel {
    double min = 0;
    double max = 1;
    double gamma = 1;
    double baseOffset = 1.0 / 64;
    double alternateOffset = 1.0 / 64;

    friend bool operator==(const GainMapChannel &, const GainMapChannel &) = default;
};

// A gain map's metadata in ISO 21496-1 form, whatever the file stored it as (the XMP of Ultra HDR
// and Adobe, ISO blocks, or Apple's headroom converted): the values to write again unchanged.
struct GainMapMetadata {
    int channelCount = 1;                  // 1, or 3 with a channel each for red, green and blue
    std::array<GainMapChannel, 3> channel; // with one channel, all three hold its values
    double baseHeadroom = 0;               // the display headroom the base picture is meant for
    double alternateHeadroom = 1;          // the headroom at which the whole boost applies
    bool useBaseColourSpace = true;        // the boost applies in the base picture's colour space
    bool backwardDirection = false;        // the base picture is the HDR one, the map takes it down

    // How far above SDR white the HDR rendition reaches, in stops.
    double headroomStops() const { return backwardDirection ? baseHeadroom : alternateHeadroom; }

    friend bool operator==(const GainMapMetadata &, const GainMapMetadata &) = default;
};

// What is wrong with the values (a gamma of 0, a minimum over the maximum, a number that is not
// finite), as a few words for a warning; empty when they can be applied.
std::string gainMapMetadataProblem(const GainMapMetadata &metadata);

} // namespace vistrel
