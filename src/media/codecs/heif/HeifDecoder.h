#pragma once

#include "media/codecs/ImageDecoder.h"

namespace vistrel {

// HEIC, HEIF and AVIF through libheif. libheif applies the file's rotation and mirror boxes; the
// EXIF orientation inside such a file is ignored, or the picture would turn twice.
DecodeResult decodeHeif(const QByteArray &bytes, const DecodeOptions &options);

} // namespace vistrel
