/*
 * Carries an sRGB colour into the colour space of a photo, and picks which profile stands for that
 * photo. Profile bytes are tried with Qt first and go to Little CMS only when Qt gets no valid
 * space from them. When neither can convert, the caller gets its own colour back, so there is no
 * error to handle.
 */
#include "media/colour/ColorInSpace.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QImage>

#include <lcms2.h>

#include <algorithm>
#include <memory>

namespace vistrel {

namespace {

// unique_ptr skips its deleter for a null pointer, so a profile that failed to open is never
// passed to cmsCloseProfile.
struct ProfileCloser {
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
struct TransformDeleter {
    void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
using Transform = std::unique_ptr<void, TransformDeleter>;

// Little CMS for the profiles Qt cannot read (LUT-based, or v4 with parametric parts Qt rejects).
// Only an RGB profile describes the RGB canvas the colour is drawn on; for any other the colour
// stays as it is.
std::optional<QColor> lcmsColorIn(const QByteArray &iccProfile, const QColor &srgb)
{
    const Profile target(cmsOpenProfileFromMem(iccProfile.constData(), cmsUInt32Number(iccProfile.size())));
    if (!target || cmsGetColorSpace(target.get()) != cmsSigRgbData)
        return std::nullopt;
    const Profile source(cmsCreate_sRGBProfile());
    // Declared after both profiles, so it is destroyed before them. Doubles keep the channels in
    // QColor's own 0 to 1 range, with no rounding to bytes on the way.
    const Transform transform(cmsCreateTransform(source.get(), TYPE_RGB_DBL, target.get(), TYPE_RGB_DBL,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE));
    if (!transform)
        return std::nullopt;
    const double in[3] = {srgb.redF(), srgb.greenF(), srgb.blueF()};
    double out[3] = {};
    cmsDoTransform(transform.get(), in, out, 1);
    // Floating-point results may fall outside 0 to 1 when the target cannot hold the colour, and
    // fromRgbF expects that range: 1.04 becomes 1, -0.02 becomes 0.
    const auto channel = [](double value) { return float(std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(channel(out[0]), channel(out[1]), channel(out[2]), srgb.alphaF());
}

} // namespace

QColor srgbColorIn(const QColorSpace &space, const QColor &srgb)
{
    const QColorSpace sRgb(QColorSpace::SRgb);
    // Returning early hands back the very same colour, without the small rounding a conversion
    // could add.
    if (!space.isValid() || space == sRgb)
        return srgb;
    return sRgb.transformationToColorSpace(space).map(srgb);
}

QColor srgbColorIn(const QByteArray &iccProfile, const QColor &srgb)
{
    if (iccProfile.isEmpty())
        return srgb;
    const QColorSpace space = QColorSpace::fromIccProfile(iccProfile);
    if (space.isValid())
        return srgbColorIn(space, srgb);
    return lcmsColorIn(iccProfile, srgb).value_or(srgb);
}

QByteArray photoIccProfile(const QImage &image, const QByteArray &storedProfile)
{
    return image.colorSpace().isValid() ? image.colorSpace().iccProfile() : storedProfile;
}

} // namespace vistrel
