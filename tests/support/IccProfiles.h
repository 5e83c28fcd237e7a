#pragma once
// ICC profiles made with Little CMS for the tests: one Qt reads (matrix and curves) and one it
// cannot (the same kind of colours as a LUT-based v4 profile).

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>

#include <lcms2.h>

namespace vistrel::test {

inline QByteArray savedProfile(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    EXPECT_TRUE(cmsSaveProfileToMem(profile, nullptr, &size));
    QByteArray bytes(qsizetype(size), '\0');
    EXPECT_TRUE(cmsSaveProfileToMem(profile, bytes.data(), &size));
    cmsCloseProfile(profile);
    return bytes;
}

// A wide-gamut RGB profile (about Display P3's primaries, D50-adapted) as a v4 LUT-based profile:
// curves and a matrix in A2B0/B2A0 pipelines (lutAtoBType, lutBtoAType), with no colorant or TRC tags Qt 6.4 could use.
inline QByteArray lutBasedRgbProfile()
{
    const double toXyz[9] = {0.5151, 0.2919, 0.1571, 0.2412, 0.6922, 0.0666, -0.0011, 0.0419, 0.7841};
    double toRgb[9];
    {
        // The inverse of the matrix, by cofactors.
        const double *m = toXyz;
        const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                           m[2] * (m[3] * m[7] - m[4] * m[6]);
        const double inverse[9] = {
            (m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
            (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
            (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
        std::copy(inverse, inverse + 9, toRgb);
    }
    cmsToneCurve *gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve *inverseGamma = cmsReverseToneCurve(gamma);
    cmsToneCurve *linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve *curves[3] = {gamma, gamma, gamma};
    cmsToneCurve *inverseCurves[3] = {inverseGamma, inverseGamma, inverseGamma};
    cmsToneCurve *identity[3] = {linear, linear, linear};
    // XYZ in a float pipeline is carried as X / (1 + 32767/32768), as lcms2 encodes it for a LUT.
    constexpr double scale = 32768.0 / 65535.0;
    double encodedToXyz[9], encodedToRgb[9];
    for (int i = 0; i < 9; ++i) {
        encodedToXyz[i] = toXyz[i] * scale;
        encodedToRgb[i] = toRgb[i] / scale;
    }
    cmsPipeline *deviceToPcs = cmsPipelineAlloc(nullptr, 3, 3);
    cmsPipelineInsertStage(deviceToPcs, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, curves));
    cmsPipelineInsertStage(deviceToPcs, cmsAT_END, cmsStageAllocMatrix(nullptr, 3, 3, encodedToXyz, nullptr));
    cmsPipelineInsertStage(deviceToPcs, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, identity));
    cmsPipeline *pcsToDevice = cmsPipelineAlloc(nullptr, 3, 3);
    cmsPipelineInsertStage(pcsToDevice, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, identity));
    cmsPipelineInsertStage(pcsToDevice, cmsAT_END, cmsStageAllocMatrix(nullptr, 3, 3, encodedToRgb, nullptr));
    cmsPipelineInsertStage(pcsToDevice, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, inverseCurves));

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigXYZData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, deviceToPcs);
    cmsWriteTag(profile, cmsSigBToA0Tag, pcsToDevice);
    cmsPipelineFree(deviceToPcs);
    cmsPipelineFree(pcsToDevice);
    cmsFreeToneCurve(gamma);
    cmsFreeToneCurve(inverseGamma);
    cmsFreeToneCurve(linear);
    return savedProfile(profile);
}

inline QByteArray matrixRgbProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    cmsToneCurve *gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve *curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    return savedProfile(profile);
}

} // namespace vistrel::test
