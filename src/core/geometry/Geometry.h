#pragma once

#include <algorithm>
#include <cmath>

namespace vistrel {

// Plain geometry in doubles (points or pixels), origin top-left, y downwards.
struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width * 0.5; }
    double midY() const { return y + height * 0.5; }
    Size size() const { return {width, height}; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // The common part of two rectangles; an empty rectangle (all zero) when they do not overlap.
    Rect intersected(const Rect &other) const
    {
        const double left = std::max(minX(), other.minX());
        const double top = std::max(minY(), other.minY());
        const double right = std::min(maxX(), other.maxX());
        const double bottom = std::min(maxY(), other.maxY());
        if (!(right > left) || !(bottom > top))
            return {};
        return {left, top, right - left, bottom - top};
    }

    // Each component replaced by its floor, independently.
    Rect floored() const { return {std::floor(x), std::floor(y), std::floor(width), std::floor(height)}; }

    friend bool operator==(const Rect &, const Rect &) = default;
};

} // namespace vistrel
