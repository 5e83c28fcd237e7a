#pragma once

#include "media/codecs/ImageDecoder.h"

namespace vistrel {

// PNG, WebP, TIFF, BMP and GIF through Qt's image readers, with the size checked against the
// pixel limit before Qt allocates, and truncated files refused (Qt returns some of them as whole).
DecodeResult decodeWithQt(const QByteArray &bytes, const DecodeOptions &options);

} // namespace vistrel
