// Fuzzing target: the readers of gain maps (a JPEG's MPF index and its pictures' XMP and ISO
// blocks, a HEIF's tone-map item and Apple's map with its maker note), on the bytes in memory and
// on a file read in parts, which must find the same; then the map's pixels decoded as an export
// asks for them, which must be what the headers said. Each block reader also reads the input whole.
#include "FuzzSupport.h"

#include "media/ByteView.h"
#include "media/codecs/ReadAt.h"
#include "media/hdr/AppleHeadroom.h"
#include "media/hdr/GainMapReader.h"
#include "media/hdr/GainMapXmp.h"
#include "media/hdr/IsoGainMapBlock.h"
#include "media/hdr/MultiPictureIndex.h"
#include "media/hdr/PhotoGainMap.h"

#include <unistd.h>

namespace {

using namespace vistrel;

bool sameReading(const GainMapReading &a, const GainMapReading &b)
{
    if (a.gainMap.has_value() != b.gainMap.has_value() || a.sdrReason != b.sdrReason)
        return false;
    if (!a.gainMap)
        return true;
    const GainMap &x = *a.gainMap, &y = *b.gainMap;
    return x.source == y.source && x.metadata == y.metadata && x.size == y.size && x.channels == y.channels &&
           x.orientation == y.orientation && x.offset == y.offset && x.length == y.length && x.item == y.item;
}

// What a gain map found must be, whatever the bytes claim.
void checkFound(const GainMap &map, std::uint64_t fileSize)
{
    if (map.size.isEmpty() || (map.channels != 1 && map.channels != 3) || map.orientation < 1 || map.orientation > 8 ||
        !gainMapMetadataProblem(map.metadata).empty() || gainMapSourceName(map.source).empty())
        std::abort();
    if (map.item == 0 && (map.offset >= fileSize || map.length > fileSize - map.offset))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::startQt();
    const QByteArray bytes = fuzz::inputBytes(data, size);
    const std::string_view view = byteView(bytes);

    (void)readIsoGainMapBlock(view);
    (void)readToneMapItem(view);
    (void)readMultiPictureIndex(view, 0);
    (void)appleMakerNoteHeadroomStops(view);
    if (const GainMapXmp xmp = readGainMapXmp(view); xmp.metadata && !gainMapMetadataProblem(*xmp.metadata).empty())
        std::abort();

    const GainMapReading inMemory = readGainMap(view);
    const int fd = fuzz::openedFileOf(bytes);
    const GainMapReading fromFile = readGainMap(readAtDescriptor(fd), std::uint64_t(size));
    ::close(fd);
    if (!sameReading(inMemory, fromFile))
        std::abort();
    if (!inMemory.gainMap)
        return 0;
    checkFound(*inMemory.gainMap, std::uint64_t(size));

    const PhotoGainMap decoded = readPhotoGainMap(bytes, fuzz::fuzzPixelLimit);
    if (decoded.map) {
        const QImage::Format format = decoded.map->channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
        if (decoded.pixels.width() != decoded.map->size.width || decoded.pixels.height() != decoded.map->size.height ||
            decoded.pixels.format() != format)
            std::abort();
    } else if (decoded.sdrReason.isEmpty()) {
        std::abort(); // a map that cannot be decoded says why
    }
    return 0;
}
