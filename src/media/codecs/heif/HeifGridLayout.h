#pragma once

#include "media/codecs/heif/HeifMeta.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

// What a HEIF file's boxes say about a primary image that is a grid of coded tiles.
struct HeifGridLayout {
    int rows = 0;
    int columns = 0;
    int width = 0; // the grid's picture before its transformations
    int height = 0;
    std::vector<std::uint32_t> tiles;       // row by row
    std::vector<HeifTransform> transforms;  // in the order they apply; no rotation of no turn
    std::vector<std::uint64_t> hiddenFlags; // where in the file each tile's hidden flag is
};

// None when the primary image is not a grid, its boxes are damaged, or it has a transformation this
// reader leaves to libheif (a clean aperture, a second rotation or mirror, which libheif refuses).
std::optional<HeifGridLayout> heifGridLayout(std::string_view file);

// The file with the grid's tiles no longer hidden: libheif hands out an image handle of each then.
std::string withVisibleTiles(std::string_view file, const HeifGridLayout &layout);

} // namespace vistrel
