/*
 * Checks that the bundled Syne and Inter fonts can be found through Qt's font database after
 * registration, with several Syne styles.
 */
#include "media/BundledFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(BundledFonts, SyneAndInterAreRegisteredWithTheirWeights)
{
    const auto &fonts = registerBundledFonts();
    EXPECT_EQ(fonts.syne, QStringLiteral("Syne"));
    EXPECT_EQ(fonts.inter, QStringLiteral("Inter"));
    // Same address again: a second call hands back the first result.
    EXPECT_EQ(&fonts, &registerBundledFonts());

    QFont semibold(fonts.inter);
    semibold.setWeight(QFont::DemiBold);
    EXPECT_EQ(QFontInfo(semibold).family(), QStringLiteral("Inter"));
    EXPECT_TRUE(QFontDatabase::styles(fonts.syne).size() >= 3);
}

} // namespace
} // namespace vistrel
