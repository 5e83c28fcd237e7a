#pragma once

namespace vistrel {

// The brightness rule for drawing on a chosen colour (components 0 to 1): L = 0.299 R + 0.587 G
// + 0.114 B, and above 0.6 the colour counts as bright, to be drawn on in black.
constexpr double brightness(double red, double green, double blue)
{
    return 0.299 * red + 0.587 * green + 0.114 * blue;
}

constexpr bool isBright(double red, double green, double blue) { return brightness(red, green, blue) > 0.6; }

} // namespace vistrel
