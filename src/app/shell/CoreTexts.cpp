#include "app/shell/CoreTexts.h"

#include "media/TextConversion.h"

#include <QCoreApplication>

namespace vistrel {
namespace {

// The labels core hands the window, listed for lupdate: core has no Qt to mark them with. A label
// added to core is shown in English until it is listed here.
[[maybe_unused]] constexpr const char *listedTexts[] = {
    // the tools on Home (core/home/ToolkitType.h)
    QT_TRANSLATE_NOOP("CoreTexts", "Panorama"),
    QT_TRANSLATE_NOOP("CoreTexts", "Turn photos into swipeable posts"),
    QT_TRANSLATE_NOOP("CoreTexts", "Grid"),
    QT_TRANSLATE_NOOP("CoreTexts", "Split photos into seamless grids"),
    QT_TRANSLATE_NOOP("CoreTexts", "Square"),
    QT_TRANSLATE_NOOP("CoreTexts", "Borders for uncropped posts"),
    QT_TRANSLATE_NOOP("CoreTexts", "ShotCard"),
    QT_TRANSLATE_NOOP("CoreTexts", "Showcase your camera settings"),
    // the appearances (core/theme/AppearanceMode.h)
    QT_TRANSLATE_NOOP("CoreTexts", "System"),
    QT_TRANSLATE_NOOP("CoreTexts", "Light"),
    QT_TRANSLATE_NOOP("CoreTexts", "Dark"),
};

} // namespace

QString coreText(std::string_view text)
{
    const QString english = toQString(text);
    return QCoreApplication::translate("CoreTexts", english.toUtf8().constData());
}

} // namespace vistrel
