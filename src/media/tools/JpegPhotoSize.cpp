#include "media/tools/JpegPhotoSize.h"

#include "media/ByteView.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/PhotoSignature.h"

namespace vistrel {

std::optional<Size> jpegUprightSize(const QByteArray &bytes)
{
    // From the segments alone: libjpeg-turbo, reading the header for Qt's reader, keeps every
    // segment in a list it walks from the start for each, minutes for a file of many segments.
    const PhotoSignature signature = readPhotoSignature(byteView(bytes));
    if (signature.container != PhotoContainer::jpeg || !signature.claimedSize)
        return std::nullopt;
    const PixelSize stored = *signature.claimedSize;
    if (orientationSwapsAxes(jpegExifOrientation(bytes)))
        return Size{double(stored.height), double(stored.width)};
    return Size{double(stored.width), double(stored.height)};
}

} // namespace vistrel
