#pragma once
// The body of the header targets: every reader of a photo's header that runs before a decoder
// (the header probe, the chunk walk and its metadata copy, a JPEG's segments, a HEIF's boxes,
// the EXIF orientation and the stored colour profile), on the bytes in memory and on a file read
// in parts. The two must tell the same, whatever the bytes claim.

#include "FuzzSupport.h"

#include "media/ByteView.h"
#include "media/codecs/ChunkWalk.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/PhotoSignature.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/colour/StoredIccProfile.h"

#include <unistd.h>

namespace vistrel::fuzz {

inline void readHeadersBothWays(const QByteArray &bytes)
{
    startQt();
    const int fd = openedFileOf(bytes);
    const ReadAt fromFile = readAtDescriptor(fd);
    const std::string_view inMemory = byteView(bytes);
    const quint64 size = quint64(bytes.size());

    const PhotoSignature signature = readPhotoSignature(inMemory);
    const PhotoSignature read = readPhotoSignature(fromFile, size);
    if (signature.container != read.container || signature.claimedSize != read.claimedSize ||
        signature.refusal != read.refusal)
        std::abort();

    const std::optional<ChunkWalk> chunks = walkChunks(inMemory, true);
    const std::optional<ChunkWalk> walked = walkChunks(fromFile, size, true);
    if (chunks.has_value() != walked.has_value() ||
        (chunks &&
         (chunks->end != walked->end || chunks->cut != walked->cut || chunks->forMetadata != walked->forMetadata ||
          chunks->exif != walked->exif || chunks->xmp != walked->xmp)))
        std::abort();
    if (chunks && chunks->end > size)
        std::abort();

    const JpegMetadataBlocks blocks = jpegMetadataBlocks(readAtMemory(inMemory), size);
    const JpegMetadataBlocks blocksRead = jpegMetadataBlocks(fromFile, size);
    if (blocks.exif != blocksRead.exif || blocks.xmp != blocksRead.xmp || blocks.photoshop != blocksRead.photoshop)
        std::abort();
    (void)jpegIccProfile(inMemory);
    (void)jpegReachesEndMarker(inMemory);

    const auto boxes = readHeifBoxes(readAtMemory(inMemory), size);
    const auto boxesRead = readHeifBoxes(fromFile, size);
    if (boxes.has_value() != boxesRead.has_value() ||
        (boxes && (boxes->uprightSize != boxesRead->uprightSize || boxes->exifItem != boxesRead->exifItem ||
                   boxes->xmpItem != boxesRead->xmpItem)))
        std::abort();
    if (heifGridTiles(readAtMemory(inMemory), size) != heifGridTiles(fromFile, size))
        std::abort();
    ::close(fd);

    const int orientations[] = {jpegExifOrientation(bytes), pngExifOrientation(bytes), webpExifOrientation(bytes),
                                exifBlockOrientation(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size())};
    for (const int orientation : orientations) {
        if (orientation < 1 || orientation > 8)
            std::abort();
    }
    for (const char *format : {"png", "webp", "tiff"}) {
        if (storedIccProfile(bytes, format).size() > jpegIccProfileLimit)
            std::abort();
    }
}

} // namespace vistrel::fuzz
