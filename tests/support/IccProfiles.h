#pragma once
// ICC profiles made with Little CMS for the tests: one Qt reads (matrix and curves), one it
// cannot (the same kind of colours as a LUT-based v4 profile), and a LUT-based CMYK profile.

#include <QByteArray>
#include <QRgb>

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

// A made-up press as a v4 CMYK profile (A2B0 only, what reading CMYK needs): a table from ink
// amounts to Lab whose cyan ink also darkens green and whose magenta darkens blue, so that its
// colours differ clearly from the plain formula (1 - ink) x (1 - black).
inline QByteArray cmykLutProfile()
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_16, INTENT_RELATIVE_COLORIMETRIC, 0);
    const auto sampler = [](const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo) -> cmsInt32Number {
        const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
        const double rgb[3] = {(1 - c) * (1 - k), (1 - m) * (1 - k) * (1 - 0.35 * c),
                               (1 - y) * (1 - k) * (1 - 0.25 * m)};
        cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), rgb, out, 1);
        return TRUE;
    };
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(table, sampler, toLab, 0);
    cmsPipeline *inkToLab = cmsPipelineAlloc(nullptr, 4, 3);
    // lutAtoBType wants curves on both sides of the table.
    cmsPipelineInsertStage(inkToLab, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    cmsPipelineInsertStage(inkToLab, cmsAT_END, table);
    cmsPipelineInsertStage(inkToLab, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsWriteTag(profile, cmsSigAToB0Tag, inkToLab);
    cmsPipelineFree(inkToLab);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return savedProfile(profile);
}

// What Little CMS makes of ink amounts (0 = none, 255 = full) through a CMYK profile, as sRGB:
// the conversion a CMYK photo should get (relative colorimetric, black point compensation).
inline QRgb lcmsCmykToSrgb(const QByteArray &cmykProfile, const uchar ink[4])
{
    cmsHPROFILE source = cmsOpenProfileFromMem(cmykProfile.constData(), cmsUInt32Number(cmykProfile.size()));
    cmsHPROFILE target = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_CMYK_8, target, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_BLACKPOINTCOMPENSATION);
    uchar rgb[3] = {};
    EXPECT_TRUE(transform) << "Little CMS cannot use the CMYK profile";
    if (transform) {
        cmsDoTransform(transform, ink, rgb, 1);
        cmsDeleteTransform(transform);
    }
    cmsCloseProfile(target);
    cmsCloseProfile(source);
    return qRgb(rgb[0], rgb[1], rgb[2]);
}

} // namespace vistrel::test
