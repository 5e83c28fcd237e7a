#pragma once

#include <QQuickImageProvider>

namespace vistrel {

// Draws a vendored monochrome SVG icon in the colour its address asks for ("<file>/<aarrggbb>").
class IconImageProvider final : public QQuickImageProvider {
public:
    static inline const QString providerId = QStringLiteral("vistrelicon");

    IconImageProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

// The icon drawn at the size in the colour; a null image when the file is unknown.
QImage renderIcon(const QString &file, const QColor &color, const QSize &size);

} // namespace vistrel
