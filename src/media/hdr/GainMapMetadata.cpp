/*
 * Checks a gain map's metadata before it is applied, and reports the first problem found in words.
 */
#include "media/hdr/GainMapMetadata.h"

#include <cmath>

namespace vistrel {

std::string gainMapMetadataProblem(const GainMapMetadata &metadata)
{
    // Checked first because the loop below uses the count to index an array of three.
    if (metadata.channelCount != 1 && metadata.channelCount != 3)
        return "the gain map's metadata has " + std::to_string(metadata.channelCount) + " channels";
    if (!std::isfinite(metadata.baseHeadroom) || !std::isfinite(metadata.alternateHeadroom))
        return "the gain map's headroom is not a number";
    if (metadata.baseHeadroom == metadata.alternateHeadroom)
        return "the gain map's base and alternate headroom are the same";
    // The direction decides which headroom counts: base 2 and alternate 0 pass for a backward map
    // and fail for a forward one.
    if (!(metadata.headroomStops() > 0))
        return "the gain map gives no headroom above SDR";
    for (int c = 0; c < metadata.channelCount; ++c) {
        const GainMapChannel &channel = metadata.channel[std::size_t(c)];
        if (!std::isfinite(channel.min) || !std::isfinite(channel.max) || !std::isfinite(channel.gamma) ||
            !std::isfinite(channel.baseOffset) || !std::isfinite(channel.alternateOffset))
            return "a value of the gain map's metadata is not a number";
        if (!(channel.gamma > 0))
            return "the gain map's gamma is not above 0";
        // Equal values are accepted: they give the same boost for every pixel value.
        if (channel.min > channel.max)
            return "the gain map's minimum is above its maximum";
    }
    return {};
}

} // namespace vistrel
