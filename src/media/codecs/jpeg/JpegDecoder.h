#pragma once

#include "media/codecs/ImageDecoder.h"

namespace vistrel {

// JPEG through libjpeg-turbo: RGB, grayscale, CMYK and YCCK to RGB32 rows, the EXIF orientation
// of IFD0 applied, the ICC profile kept; DCT scaling for previews.
DecodeResult decodeJpeg(const QByteArray &bytes, const DecodeOptions &options);

} // namespace vistrel
