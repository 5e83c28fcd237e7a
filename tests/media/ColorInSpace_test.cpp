// sRGB colours drawn on a photo in its own profile, for profiles Qt reads and profiles it cannot.
#include "media/colour/ColorInSpace.h"

#include "support/IccProfiles.h"

#include <QColorSpace>

#include <gtest/gtest.h>

#include <lcms2.h>

namespace vistrel {
namespace {

using test::lutBasedRgbProfile;
using test::matrixRgbProfile;
using test::savedProfile;

// What Little CMS itself makes of the colour, the reference for the profiles Qt cannot read.
QColor lcmsReference(const QByteArray &icc, const QColor &srgb)
{
    cmsHPROFILE source = cmsCreate_sRGBProfile();
    cmsHPROFILE target = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, TYPE_RGB_DBL, target, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const double in[3] = {srgb.redF(), srgb.greenF(), srgb.blueF()};
    double out[3] = {};
    cmsDoTransform(transform, in, out, 1);
    cmsDeleteTransform(transform);
    cmsCloseProfile(target);
    cmsCloseProfile(source);
    return QColor::fromRgbF(float(out[0]), float(out[1]), float(out[2]), srgb.alphaF());
}

void expectNear(const QColor &actual, const QColor &expected, double tolerance, const char *what)
{
    EXPECT_NEAR(actual.redF(), expected.redF(), tolerance) << what;
    EXPECT_NEAR(actual.greenF(), expected.greenF(), tolerance) << what;
    EXPECT_NEAR(actual.blueF(), expected.blueF(), tolerance) << what;
    EXPECT_FLOAT_EQ(actual.alphaF(), expected.alphaF()) << what;
}

TEST(ColorInSpace, AProfileQtCannotReadIsConvertedWithLittleCms)
{
    const QByteArray lut = lutBasedRgbProfile();
    ASSERT_FALSE(QColorSpace::fromIccProfile(lut).isValid()) << "the test profile must be one Qt cannot read";
    const QColor orange = QColor::fromRgbF(0.9f, 0.45f, 0.1f, 0.5f);
    const QColor converted = srgbColorIn(lut, orange);
    expectNear(converted, lcmsReference(lut, orange), 1e-4, "LUT-based profile");
    // A wider gamut needs less red for the same orange: the colour did change.
    EXPECT_LT(converted.redF(), orange.redF() - 0.02);
    // White stays white in any RGB display profile with the same white.
    expectNear(srgbColorIn(lut, Qt::white), Qt::white, 2e-3, "white");

    // The same primaries as a matrix profile, which Qt reads: both paths agree.
    const QByteArray matrix = matrixRgbProfile();
    ASSERT_TRUE(QColorSpace::fromIccProfile(matrix).isValid());
    expectNear(srgbColorIn(matrix, orange), lcmsReference(matrix, orange), 2e-3, "matrix profile through Qt");
}

TEST(ColorInSpace, AProfileThatIsNotRgbOrNoProfileAtAllLeavesTheColour)
{
    const QColor teal = QColor::fromRgbF(0.1f, 0.6f, 0.6f, 1.0f);
    const struct {
        const char *name;
        QByteArray icc;
    } cases[] = {
        {"none", QByteArray()},
        {"Lab", savedProfile(cmsCreateLab4Profile(nullptr))},
        {"not a profile", QByteArray(200, 'x')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(srgbColorIn(c.icc, teal), teal) << c.name;
}

} // namespace
} // namespace vistrel
