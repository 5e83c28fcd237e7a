#pragma once

#include "media/hdr/GainMapMetadata.h"

#include <QByteArray>

#include <cstdint>

namespace vistrel {

// The APP segments of an Ultra HDR JPEG, each as its payload (identifier first) for an APP1 or
// APP2 marker: what the primary picture says of the gain map after it, and what the gain map's own
// JPEG says of its values.

// APP2: ISO 21496-1 with its versions only, saying that a gain map follows.
QByteArray isoVersionApp2();

// APP2: ISO 21496-1 with the versions and every value, each as a fraction of its own, so that a
// value read from a fraction is written as that fraction again.
QByteArray isoMetadataApp2(const GainMapMetadata &metadata);

// The XMP of the gain map's JPEG: hdrgm's version and values (one or three of each, log2 units).
QByteArray gainMapXmpPacket(const GainMapMetadata &metadata);

// The rdf:Description the primary's XMP carries: hdrgm's version and the GContainer directory of
// the primary and the gain map of `gainMapLength` bytes after it.
QByteArray primaryGainMapDescription(std::uint64_t gainMapLength);

// The GContainer item's length as that description holds it: `Item:Length="N"` with spaces after
// it to one width for every length, so that a file written before the map's length is known can
// have it written over in place.
QByteArray gainMapLengthAttribute(std::uint64_t length);

// The primary's XMP: `packet` (empty for none) with the description added to its RDF; a packet
// of its own when there is none, or when `packet` has no RDF to add it to.
QByteArray primaryXmpPacket(const QByteArray &packet, std::uint64_t gainMapLength);

// APP2: a big-endian MPF index of two pictures, the primary of `primarySize` bytes and the gain
// map of `gainMapSize` bytes `gainMapOffset` bytes after the index's TIFF header (which starts
// eight bytes into the segment, after the marker, its length and "MPF\0").
QByteArray multiPictureSegment(std::uint32_t primarySize, std::uint32_t gainMapOffset, std::uint32_t gainMapSize);

// The closest fraction to `value` whose numerator and denominator fit 32 bits (signed numerator
// when `isSigned`), by continued fractions: a value that was such a fraction comes back exactly.
struct Fraction {
    std::int64_t numerator = 0;
    std::uint32_t denominator = 1;
};
Fraction closestFraction(double value, bool isSigned);

} // namespace vistrel
