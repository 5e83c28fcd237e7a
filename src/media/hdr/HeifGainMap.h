#pragma once

#include "media/codecs/ReadAt.h"
#include "media/codecs/heif/HeifMeta.h"
#include "media/hdr/GainMap.h"

#include <cstdint>
#include <vector>

namespace vistrel {

// The gain map of a HEIF, from its boxes alone: the second input of an ISO 21496-1 tone-map item
// (`tmap`) derived from the primary image, with that item's values (Samsung, iOS 18 and later), or
// else an auxiliary image of Apple's gain-map type, with the headroom from its XMP, the photo's or
// the photo's maker note. The map takes the primary image's rotation and mirror boxes, whatever its
// own say. A file whose tone-map item or Apple map cannot be used reads as SDR with the reason.
GainMapReading readHeifGainMap(const ReadAt &read, std::uint64_t fileSize);

// The EXIF orientation (1 to 8) that does what these rotation and mirror boxes do, one after the
// other, as libheif applies them (HeifTransform).
int heifTransformsOrientation(const std::vector<HeifTransform> &transforms);

} // namespace vistrel
