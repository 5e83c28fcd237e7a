#pragma once

#include "media/codecs/ReadAt.h"
#include "media/hdr/GainMap.h"

#include <cstdint>

namespace vistrel {

// The gain map of a JPEG: a JPEG of its own after the photo's, found through the photo's MPF index.
// An Ultra HDR, Adobe or ISO 21496-1 photo announces it (hdrgm:Version in its XMP, or an ISO
// block of versions), and the map carries its values (an ISO block, preferred, or hdrgm XMP); an
// iPhone's is the MPF picture whose XMP is of Apple's gain map, with the headroom in that XMP or in
// the photo's maker note. Only the headers are read, and the map's bytes to see that they are
// whole. A JPEG that announces a map it does not hold, or holds one that cannot be used, reads as
// SDR with the reason.
GainMapReading readJpegGainMap(const ReadAt &read, std::uint64_t fileSize);

} // namespace vistrel
