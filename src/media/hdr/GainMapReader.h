#pragma once

#include "media/codecs/ReadAt.h"
#include "media/hdr/GainMap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vistrel {

// The gain map of a photo's file, whatever its kind: a JPEG's (JpegGainMap.h) or a HEIF's
// (HeifGainMap.h); other photos have none. Reads the headers only, never throws, and is safe to
// call from several threads at once.
GainMapReading readGainMap(const ReadAt &read, std::uint64_t fileSize);

// The same of the bytes in memory.
GainMapReading readGainMap(std::string_view bytes);

} // namespace vistrel
