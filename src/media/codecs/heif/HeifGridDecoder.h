#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <string_view>

namespace vistrel {

struct HeifGridPicture {
    QImage image;  // Format_RGB32, upright
    QString error; // why a tile could not be decoded; then no image
};

// The primary image of FILE, a grid of coded tiles, decoded tile by tile on up to THREADS threads
// (the calling one among them), each tile converted and turned straight into its place in the
// upright picture. The pixels are those libheif's decode of the whole image gives, without its
// full-size intermediate planes and with every step on every thread. None when the grid is one
// this path leaves to that decode: not a grid, alpha, a crop, tiles that do not cover it or are
// larger than it, deeper
// than 8 bits and turned. A grid of more than PIXELLIMIT pixels is refused.
std::optional<HeifGridPicture> decodeHeifGridTiles(std::string_view file, int threads, qint64 pixelLimit);

} // namespace vistrel
