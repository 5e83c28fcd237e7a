#pragma once

#include "media/codecs/WindowedReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vistrel {

// One marker segment of a JPEG's header: its marker and where its payload (after the length) lies.
struct JpegSegment {
    unsigned char marker = 0;
    std::uint64_t payloadAt = 0;
    std::uint32_t payloadLength = 0;
};

enum class JpegWalkEnd {
    stopped,         // the visitor asked
    scan,            // the first scan's header was visited
    endOfImage,      // the end marker came before any scan
    damaged,         // a byte where a marker must be, or a segment that runs past the end
    tooManySegments, // more than jpegMaxSegments
};

// Cameras write a few dozen segments before the picture, 255 at most for the largest colour
// profile; libjpeg-turbo and the readers after it go through each. This many (4 MB of empty
// segments) are walked in milliseconds; a file with more is not read further.
inline constexpr int jpegMaxSegments = 1 << 20;

// How much of a JPEG of PIXELS pixels is worth reading: the data of its picture is never near 16
// bytes a pixel, and 64 MiB are left for its metadata and what follows the picture (a gain map).
constexpr std::uint64_t jpegBytesWorthReading(std::uint64_t pixels) { return pixels * 16 + (std::uint64_t(64) << 20); }

// Walks the marker segments after the start marker, handing each to VISIT (which returns false
// to stop there), up to the first scan's header or the end marker. The fill bytes and the markers
// without a segment count towards the bound as segments do.
JpegWalkEnd walkJpegSegments(WindowedReader &reader, std::uint64_t size,
                             const std::function<bool(const JpegSegment &)> &visit);

// The ICC profile of a JPEG's APP2 segments, joined by their sequence numbers under the rules of
// libjpeg-turbo's jpeg_read_icc_profile; empty when there is none or the segments disagree. Read
// here rather than by having libjpeg keep the segments: it appends each kept segment to a list
// that it walks from the start, and a file of many segments then takes minutes.
std::string jpegIccProfile(std::string_view jpeg);

// Whether a JPEG's data runs to its end marker: each scan's entropy-coded data (where a 0xFF byte
// is followed by 0x00 or a restart marker, or is a fill byte) and the segments between the scans
// followed to the end of image. A file cut short has no end marker; neither has one that merely
// lacks it, which only decoding every row tells from a cut one.
bool jpegReachesEndMarker(std::string_view jpeg);

// The metadata blocks of a JPEG's segments, each the first of its kind as stored: the EXIF TIFF
// structure (after "Exif\0\0"), the XMP packet and the Photoshop block that holds IPTC (after
// "Photoshop 3.0\0"). For reading them one by one when a reader of the whole gives up.
struct JpegMetadataBlocks {
    std::string exif;
    std::string xmp;
    std::string photoshop;
};
JpegMetadataBlocks jpegMetadataBlocks(const ReadAt &read, std::uint64_t size);

} // namespace vistrel
