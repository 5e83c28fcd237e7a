/*
 * The tests fix the exact text of formatted doubles, sizes and rectangles, and the edge cases of
 * rectangle intersection and flooring.
 */
#include "core/text/NumberFormat.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(NumberFormat, ShortestRoundTripWithAtLeastOneFractionalDigit)
{
    // A whole value gains .0, but the exponent form 1e+21 does not.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {375, "375.0"}, {0, "0.0"},      {-150, "-150.0"}, {2000.0 / 3.0, "666.6666666666666"},
        {0.5, "0.5"},   {1e21, "1e+21"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDouble(c.value), c.text) << c.value;
    EXPECT_EQ(formatSize({600, 400}), "(600.0, 400.0)");
    EXPECT_EQ(formatRect({-150, 0, 600, 400}), "(-150.0, 0.0, 600.0, 400.0)");
}

TEST(Rect, IntersectionAndFloor)
{
    const Rect view{0, 0, 300, 400};
    EXPECT_EQ(view.intersected({-150, 0, 600, 400}), (Rect{0, 0, 300, 400}));
    // This rectangle starts exactly at the right edge, x = 300, and sharing an edge is not an
    // overlap.
    EXPECT_TRUE(view.intersected({300, 0, 10, 10}).isEmpty());
    EXPECT_EQ((Rect{0.5, 333.33, 2999.9, 1333.34}).floored(), (Rect{0, 333, 2999, 1333}));
}

} // namespace
} // namespace vistrel
