#pragma once

#include <QImage>

namespace vistrel {

// A QImage for a large decode: its rows live in a 2 MiB-aligned block marked for transparent huge
// pages, which cuts the page faults of filling a 48 MP buffer from tens of thousands to hundreds
// (and those of a ring of a few hundred decoded rows from thousands to a handful).
// Small images get an ordinary QImage. Null when the memory cannot be had.
QImage allocatePixelBuffer(int width, int height, QImage::Format format);

// Marks the whole 2 MiB pages inside a large buffer not yet touched (a photo's bytes about to be
// read into it) for transparent huge pages, with the same gain. Does nothing for a small one.
void adviseHugePages(void *data, size_t size);

} // namespace vistrel
