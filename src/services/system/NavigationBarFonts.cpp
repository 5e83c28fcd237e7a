#include "services/system/NavigationBarFonts.h"

#include "media/BundledFonts.h"

namespace vistrel {

namespace {

QFont titleFont(const QString &family, QFont::Weight weight, int size)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setWeight(weight);
    // Sizes are in the window's logical pixels, the unit Qt Quick lays out in.
    font.setPixelSize(size);
    return font;
}

} // namespace

NavigationBarFonts NavigationBarFonts::resolve(const BundledFonts &fonts)
{
    NavigationBarFonts result;
    result.usesHeadlineFace = !fonts.syne.isEmpty();
    const QString family = result.usesHeadlineFace ? fonts.syne : fonts.inter;
    const QFont::Weight weight = result.usesHeadlineFace ? QFont::Bold : QFont::DemiBold;
    result.largeTitle = titleFont(family, weight, largeTitleSize);
    result.inlineTitle = titleFont(family, weight, inlineTitleSize);
    return result;
}

} // namespace vistrel
