#pragma once

#include "core/shotcard/CameraBrand.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace vistrel {

// Which variant of a wordmark: light appearance (dark ink, for bright backgrounds) or dark
// appearance (light ink).
enum class LogoAppearance { light, dark };

// The wordmark's resource path, ":/Brands/apple.svg" or ":/Brands/apple-dark.svg".
QString brandLogoResourcePath(CameraBrand brand, LogoAppearance appearance);

// The wordmark's natural size; empty when the image cannot be loaded.
QSizeF brandLogoNaturalSize(CameraBrand brand, LogoAppearance appearance);

// Draws the wordmark stretched to the rectangle.
void drawBrandLogo(QPainter &painter, CameraBrand brand, LogoAppearance appearance, const QRectF &rect);

} // namespace vistrel
