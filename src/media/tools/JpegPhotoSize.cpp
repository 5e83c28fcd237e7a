/*
 * Reads the stored size through Qt's JPEG reader, then swaps the sides when the EXIF orientation
 * calls for it.
 */
#include "media/tools/JpegPhotoSize.h"

#include "media/codecs/ExifOrientation.h"

#include <QBuffer>
#include <QImageReader>

namespace vistrel {

std::optional<Size> jpegUprightSize(const QByteArray &bytes)
{
    QByteArray data = bytes; // shares the bytes; QBuffer wants a non-const array
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return std::nullopt;
    // Stored 4000 by 3000, a photo whose orientation swaps the axes comes out as 3000 by 4000.
    if (orientationSwapsAxes(jpegExifOrientation(bytes)))
        return Size{double(stored.height()), double(stored.width())};
    return Size{double(stored.width()), double(stored.height())};
}

} // namespace vistrel
