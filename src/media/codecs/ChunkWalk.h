#pragma once

#include "media/codecs/ReadAt.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// PNG and WebP files are lists of chunks: a length, a four-character type, the data. exiv2 reads
// them one by one to the end of the file (or of the size the RIFF header claims), so a real
// header followed by gigabytes of zeros keeps it reading empty chunks for minutes. These follow
// the chunks first and stop at the end chunk (PNG's IEND, the end of WebP's RIFF), at the first
// one that cannot be a chunk (a type of other than letters, or for WebP digits and spaces too),
// or after more chunks than any photo has.
struct ChunkWalk {
    // Where the chunks end: after the end chunk, or where the first that cannot be a chunk starts
    // (a WebP's also where its file ends before its RIFF does). The file's size when a chunk runs
    // past it (a cut file) or when there are more chunks than the walk follows.
    std::uint64_t end = 0;
    // A chunk runs past the end of the file: the file was cut.
    bool cut = false;
    // A small file of the same format holding what exiv2 reads of it: the signature, the header
    // chunks, the metadata chunks (EXIF, XMP, text, colour profile; at most 64 MB of them) and
    // WebP's image chunk cut to its header, closed as the format wants. Only with copyMetadata.
    std::string forMetadata;
    // The metadata blocks as stored, each the first of its kind, for reading them one by one when
    // a reader of the whole gives up: EXIF's TIFF structure and the XMP packet; whether the PNG's
    // XMP packet is compressed (and left out of `xmp`). Only with copyMetadata.
    std::string exif;
    std::string xmp;
    bool xmpCompressed = false;
};

// None when the bytes are neither PNG nor WebP.
std::optional<ChunkWalk> walkChunks(const ReadAt &read, std::uint64_t fileSize, bool copyMetadata);
std::optional<ChunkWalk> walkChunks(std::string_view bytes, bool copyMetadata);

} // namespace vistrel
