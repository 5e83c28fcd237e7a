/*
 * Finds a brand's wordmark among the Qt resources and measures or draws it as SVG, loading the
 * image again on each call and keeping nothing between calls.
 */
#include "media/shotcard/BrandLogoImage.h"

#include "media/TextConversion.h"

#include <QPainter>
#include <QSvgRenderer>

namespace vistrel {

QString brandLogoResourcePath(CameraBrand brand, LogoAppearance appearance)
{
    // "Brands/om-system" -> ":/Brands/om-system.svg"
    const QString name = toQString(brandLogoImageName(brand));
    return QStringLiteral(":/") + name +
           (appearance == LogoAppearance::dark ? QStringLiteral("-dark.svg") : QStringLiteral(".svg"));
}

QSizeF brandLogoNaturalSize(CameraBrand brand, LogoAppearance appearance)
{
    QSvgRenderer renderer(brandLogoResourcePath(brand, appearance));
    // A default QSizeF is -1 x -1, for which isEmpty() is true.
    if (!renderer.isValid())
        return {};
    return renderer.viewBoxF().size();
}

void drawBrandLogo(QPainter &painter, CameraBrand brand, LogoAppearance appearance, const QRectF &rect)
{
    QSvgRenderer renderer(brandLogoResourcePath(brand, appearance));
    // An image that does not load leaves the painter as it was.
    if (renderer.isValid())
        renderer.render(&painter, rect);
}

} // namespace vistrel
