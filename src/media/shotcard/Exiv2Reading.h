#pragma once

#include "core/geometry/PixelSize.h"
#include "media/codecs/ReadAt.h"
#include "media/shotcard/Exiv2Headers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

// A photo's metadata as exiv2 reads it. exiv2 gives up on the whole photo when one part is
// damaged (a bad EXIF header, a colour profile it does not like, a text chunk it will not
// inflate); the parts are then read one by one, and what still cannot be read is named.
struct Exiv2Metadata {
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
    Exiv2::ByteOrder byteOrder = Exiv2::invalidByteOrder;
    std::string mimeType; // exiv2's name of the kind, when it read the photo whole
    PixelSize pixelSize;  // exiv2's, 0 x 0 when it tells none
    // What was not read, in plain words ("the EXIF is damaged"). Entries of EXIF of no TIFF type
    // (type 0 among them) are left out here and counted: readers take them as text, or reject the
    // whole directory when one is written back.
    std::vector<std::string> notRead;
};

// Sets exiv2 up once (no log output, XMP parsing safe on several threads, HEIF read, the gain maps'
// XMP namespaces known).
void prepareExiv2();

// Of bytes in memory; of PNG and WebP, exiv2 reads a copy of their metadata chunks (ChunkWalk.h).
Exiv2Metadata readExiv2Metadata(std::string_view bytes);

// Of a file, LOCALPATH being its path's bytes (exiv2 reads a JPEG's or TIFF's tags from the file
// itself) and READ reading it.
Exiv2Metadata readExiv2MetadataFile(const std::string &localPath, const ReadAt &read, std::uint64_t size);

} // namespace vistrel
