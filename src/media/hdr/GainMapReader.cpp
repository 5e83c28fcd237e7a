/*
 * Chooses the JPEG or HEIF reader from the file's first 64 bytes, not from its name; a file of
 * neither kind gives an empty reading without a reason.
 */
#include "media/hdr/GainMapReader.h"

#include "media/codecs/heif/HeifBoxes.h"
#include "media/hdr/HeifGainMap.h"
#include "media/hdr/JpegGainMap.h"

namespace vistrel {

GainMapReading readGainMap(const ReadAt &read, std::uint64_t fileSize)
{
    const std::string start = read(0, 64);
    if (start.size() >= 3 && start.compare(0, 3, "\xFF\xD8\xFF") == 0)
        return readJpegGainMap(read, fileSize);
    if (looksLikeHeif(start))
        return readHeifGainMap(read, fileSize);
    return {};
}

GainMapReading readGainMap(std::string_view bytes) { return readGainMap(readAtMemory(bytes), bytes.size()); }

} // namespace vistrel
