// The named colours against the WCAG 2 contrast minimums: 4.5:1 for text, 3:1 for the outlines
// that show where a control is.
#include "app/theme/ThemeColors.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(ThemeColorsTest, ContrastIsMeasuredAsWcagDefinesIt)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-6);
    // The grey that just fails 4.5:1 on white, and the same grey as black at 53 % over white.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor::fromRgbF(0, 0, 0, 0.5333f), Qt::white), 4.48, 0.02);
    // Order does not matter: light text on dark reads as dark text on light.
    EXPECT_NEAR(contrastRatio(Qt::white, QColor(0x77, 0x77, 0x77)), 4.48, 0.01);
}

TEST(ThemeColorsTest, OpacityMultipliesTheColoursOwnAlpha)
{
    const QColor secondary = ThemeColors::forAppearance(false).secondaryText;
    ASSERT_LT(secondary.alphaF(), 1.0f);
    EXPECT_NEAR(atOpacity(secondary, 0.3).alphaF(), secondary.alphaF() * 0.3, 0.005);
    const QColor purple = composite(QColor::fromRgbF(1, 0, 0, 0.5f), Qt::blue);
    EXPECT_NEAR(purple.redF(), 0.5, 0.001);
    EXPECT_NEAR(purple.blueF(), 0.5, 0.001);
    EXPECT_EQ(purple.alphaF(), 1.0f);
}

TEST(ThemeColorsTest, EveryTextColourReadsOnItsBackgroundInBothAppearances)
{
    for (const bool dark : {false, true}) {
        const auto pairs = themeTextPairs(dark);
        ASSERT_GE(pairs.size(), 10u);
        for (const ThemeTextPair &pair : pairs) {
            ASSERT_EQ(pair.background.alphaF(), 1.0f) << pair.where.toStdString();
            EXPECT_GE(contrastRatio(pair.text, pair.background), 4.5)
                << (dark ? "dark: " : "light: ") << pair.where.toStdString() << " is "
                << contrastRatio(pair.text, pair.background) << ":1";
        }
    }
}

TEST(ThemeColorsTest, TheEmptyPictureOutlineShowsOnItsSection)
{
    for (const bool dark : {false, true}) {
        const ThemeColors colours = ThemeColors::forAppearance(dark);
        EXPECT_GE(contrastRatio(colours.previewGuide, colours.sectionBackground), 3.0) << (dark ? "dark" : "light");
    }
}

} // namespace
} // namespace vistrel
