/*
 * Turns CMYK rows into sRGB pixels by one of two routes, chosen once in the constructor. A null
 * m_transform is the choice of the arithmetic route, so each early return there simply leaves it
 * null. convertRow then tests that pointer for every row.
 */
#include "media/colour/CmykConversion.h"

#include <lcms2.h>

namespace vistrel {

CmykConversion::CmykConversion(const QByteArray &iccProfile, bool inverted)
    : m_inverted(inverted)
{
    if (iccProfile.isEmpty())
        return;
    cmsHPROFILE source = cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size()));
    if (!source)
        return;
    if (cmsGetColorSpace(source) == cmsSigCmykData) {
        cmsHPROFILE target = cmsCreate_sRGBProfile();
        // Reversed CMYK reads 255 as no ink. The output's fourth byte is Format_RGB32's alpha.
        m_transform = cmsCreateTransform(source, inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8, target, TYPE_BGRA_8,
                                         INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_BLACKPOINTCOMPENSATION);
        // A finished transform no longer needs its profiles, so both are closed here and only the
        // transform is kept for the destructor.
        cmsCloseProfile(target);
    }
    cmsCloseProfile(source);
}

CmykConversion::~CmykConversion()
{
    if (m_transform)
        cmsDeleteTransform(m_transform);
}

void CmykConversion::convertRow(const uchar *cmyk, QRgb *out, int width) const
{
    if (m_transform) {
        cmsDoTransform(m_transform, cmyk, out, cmsUInt32Number(width));
        for (int x = 0; x < width; ++x)
            out[x] |= 0xFF000000u; // the transform leaves the extra channel as it was
        return;
    }
    for (int x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        // From here on 255 means no ink in both forms, so a channel is a plain product.
        if (!m_inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Adding 127 rounds to the nearest value: 150 and 100 give 15127 / 255 = 59, where 15000 /
        // 255 would give 58.
        out[x] = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
    }
}

} // namespace vistrel
