#pragma once
// The body of the three decoder targets: the bytes through the decode entry, whole and as a
// reduced preview, as the command line and the app's photo loading call it.

#include "FuzzSupport.h"

#include "media/codecs/ImageDecoder.h"

namespace vistrel::fuzz {

inline void decodeBothWays(const QByteArray &bytes)
{
    startQt();
    DecodeOptions options;
    options.pixelLimit = fuzzPixelLimit;
    if (const DecodeResult full = decodePhoto(bytes, options)) {
        // Whatever is returned must be a real, upright picture within the limit.
        const QImage &image = full.photo->image;
        if (image.isNull() || qint64(image.width()) * image.height() > options.pixelLimit)
            std::abort();
        (void)image.pixel(image.width() - 1, image.height() - 1);
    }
    options.previewSize = QSize(64, 48);
    if (const DecodeResult preview = decodePhoto(bytes, options); preview && preview.photo->image.isNull())
        std::abort();
}

} // namespace vistrel::fuzz
