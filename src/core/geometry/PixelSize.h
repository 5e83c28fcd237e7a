#pragma once

namespace vistrel {

// A picture's size in whole pixels, as a file's header gives it.
struct PixelSize {
    int width = 0;
    int height = 0;

    // No pixel: a side of zero or less.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    PixelSize transposed() const { return {height, width}; }
    friend bool operator==(const PixelSize &, const PixelSize &) = default;
};

} // namespace vistrel
