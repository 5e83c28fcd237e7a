#pragma once

#include <QImage>

namespace vistrel {

// A QImage for a large decode: its rows live in a 2 MiB-aligned block marked for transparent huge
// pages, which cuts the page faults of filling a 48 MP buffer from tens of thousands to hundreds
// (and those of a ring of a few hundred decoded rows from thousands to a handful).
// Small images get an ordinary QImage. Null when the memory cannot be had.
QImage allocatePixelBuffer(int width, int height, QImage::Format format);

} // namespace vistrel
