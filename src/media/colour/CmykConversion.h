#pragma once

#include <QByteArray>
#include <QRgb>

#include <memory>

namespace vistrel {

// Turns the CMYK rows of a JPEG (four bytes a pixel, as libjpeg hands them) into sRGB pixels.
// With an embedded CMYK profile Little CMS converts them (relative colorimetric with black point
// compensation, the usual choice for showing print colours on screen). Without one, or with one
// Little CMS cannot read as CMYK, the plain formula every JPEG reader uses (Qt's among them):
// each channel is (1 - ink) x (1 - black).
class CmykConversion {
public:
    // `inverted`: Adobe's form (an Adobe marker; Photoshop writes 255 for no ink), which most CMYK
    // JPEGs have; otherwise the bytes are ink amounts.
    CmykConversion(const QByteArray &iccProfile, bool inverted);
    ~CmykConversion();
    CmykConversion(const CmykConversion &) = delete;
    CmykConversion &operator=(const CmykConversion &) = delete;

    // Whether the embedded profile is used.
    bool usesProfile() const { return m_transform != nullptr; }

    // Converts `width` pixels into opaque Format_RGB32 pixels.
    void convertRow(const uchar *cmyk, QRgb *out, int width) const;

private:
    void *m_transform = nullptr;
    bool m_inverted;
};

} // namespace vistrel
