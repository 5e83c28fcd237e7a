#pragma once
// What the ShotCard tests draw on: a photo of one colour, and a Canon's metadata.

#include "core/shotcard/ShotCardMetadata.h"

#include <QColor>
#include <QImage>

#include <string>

namespace vistrel::test {

inline const QColor shotCardPhotoColor(40, 120, 180);

inline QImage solidPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(shotCardPhotoColor);
    return image;
}

inline ShotCardMetadata canonMetadata(std::string model = "Canon EOS R5")
{
    ShotCardMetadata metadata;
    metadata.camera = "Canon";
    metadata.model = std::move(model);
    metadata.iso = "100";
    metadata.shutterSpeed = "1/250s";
    metadata.aperture = "f/2.8";
    return metadata;
}

} // namespace vistrel::test
