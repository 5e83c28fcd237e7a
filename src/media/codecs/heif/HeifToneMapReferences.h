#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vistrel {

// iPhones from iOS 18 on store, beside the photo and its gain map, a tone-map item (`tmap`, ISO
// 21496-1) derived from both, and link the photo's mattes and metadata to the photo and to that
// item alike. libheif 1.15 (Debian 12's) expects one image for each matte and refuses the whole
// file ("Too many auxiliary image references"). The file's bytes with the tone-map item taken out
// of those `auxl` and `cdsc` references, the item itself and every other reference kept, and the
// item locations after the shortened `iref` box moved to match; none when there is nothing to
// take out or the boxes are damaged.
std::optional<std::string> heifWithoutToneMapReferences(std::string_view file);

} // namespace vistrel
