#pragma once

#include "media/hdr/GainMapMetadata.h"

#include <optional>
#include <string_view>

namespace vistrel {

// The headroom, in stops, that an iPhone's maker note gives its gain map: from tags 33 and 48
// (signed rationals; 48 may be missing and counts as 0) by Apple's published formula. None when
// the note is not Apple's ("Apple iOS\0", a version, the byte order, then a directory whose
// offsets count from the note's start) or lacks tag 33.
std::optional<double> appleMakerNoteHeadroomStops(std::string_view makerNote);

// Apple's formula itself, for the two tags' values.
double appleHeadroomStops(double tag33, double tag48);

// An Apple gain map's metadata in ISO 21496-1 form, the map's pixels kept as they are: a boost
// from none to the whole headroom, gamma 1, no offsets, applied from SDR (headroom 0) up to the
// photo's headroom.
GainMapMetadata appleGainMapMetadata(double headroomStops);

} // namespace vistrel
