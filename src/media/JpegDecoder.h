#pragma once

#include "media/ImageDecoder.h"

namespace vistrel {

// JPEG through libjpeg-turbo: RGB, grayscale, CMYK and YCCK to RGB32 rows, the EXIF orientation
// of IFD0 applied, the ICC profile kept; DCT scaling for previews.
DecodeResult decodeJpeg(const QByteArray &bytes, const DecodeOptions &options);

// At most this many progressive scans: a small file with thousands of scans decodes for minutes.
inline constexpr int jpegMaxScans = 500;

} // namespace vistrel
