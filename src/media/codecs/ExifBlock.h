#pragma once

#include <string_view>

namespace vistrel {

// Facts of an EXIF block (a TIFF structure, with or without the "Exif\0\0" that some writers put
// before it), read without a metadata library: every offset is checked against the block.

// The orientation tag (1 to 8) of IFD0: the thumbnail's IFD1 describes another picture. 1 when
// absent or unreadable.
int exifTiffOrientation(std::string_view block);

// The maker note of the EXIF IFD, as stored (its offsets are its maker's business); empty when
// there is none.
std::string_view exifMakerNote(std::string_view block);

} // namespace vistrel
