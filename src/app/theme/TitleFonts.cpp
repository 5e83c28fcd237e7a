/*
 * Takes over the fonts it is built with and never changes them, so QML can read them as constants.
 */
#include "app/theme/TitleFonts.h"

#include "app/shell/QmlSingleton.h"

namespace vistrel {

TitleFonts::TitleFonts(NavigationBarFonts fonts, QObject *parent)
    : QObject(parent)
    , m_fonts(std::move(fonts))
{
}

TitleFonts *TitleFonts::create(QQmlEngine *qmlEngine, QJSEngine *) { return composedSingleton<TitleFonts>(qmlEngine); }

} // namespace vistrel
