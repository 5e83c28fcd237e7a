/*
 * Turns a symbol name into the address from which QML loads its icon. A constant table pairs the
 * names with icon files, iconFileForSymbol() searches it, and source() joins the file and the
 * colour into an image URL. Drawing is left to the image provider whose id the URL carries.
 */
#include "app/theme/IconTable.h"

#include "app/shell/QmlSingleton.h"
#include "media/TextConversion.h"
#include "app/theme/IconImageProvider.h"
#include "app/AppLog.h"

#include <QColor>
#include <QQmlEngine>

#include <array>
#include <utility>

namespace vistrel {
namespace {

// Symbol names as the screens use them, each drawn with a Phosphor icon of the same meaning.
constexpr std::array<std::pair<std::string_view, std::string_view>, 33> iconTable{{
    {"house", "house"},
    {"house.fill", "house-fill"},
    {"gearshape", "gear-six"},
    {"gearshape.fill", "gear-six-fill"},
    {"checkmark", "check-bold"},
    {"circle.lefthalf.filled", "circle-half"},
    {"sun.max", "sun"},
    {"moon", "moon"},
    {"chevron.right", "caret-right-bold"},
    {"photo.on.rectangle.angled", "images"},
    {"photo", "image"},
    {"xmark", "x-bold"},
    {"xmark.circle.fill", "x-circle-fill"},
    {"arrow.up.to.line", "arrow-line-up"},
    {"rectangle.split.1x2", "rows"},
    {"rectangle.split.2x1", "columns"},
    {"align.horizontal.left", "align-left"},
    {"align.horizontal.right", "align-right"},
    {"square.and.arrow.down.fill", "tray-arrow-down-fill"},
    {"square.and.arrow.up", "export"},
    {"ellipsis", "dots-three-bold"},
    {"wand.and.stars", "magic-wand"},
    {"star.bubble", "star"},
    {"heart", "heart"},
    {"heart.fill", "heart-fill"},
    {"bubble.right", "chat-circle"},
    {"paperplane", "paper-plane-tilt"},
    {"bookmark", "bookmark-simple"},
    {"info.circle", "info"},
    {"chevron.backward", "caret-left-bold"},
    {"star", "star"},
    {"star.fill", "star-fill"},
    // App icons of the image catalogue.
    {"instagram", "instagram-logo"},
}};

} // namespace

std::optional<std::string_view> iconFileForSymbol(std::string_view symbolName)
{
    // A linear search that compares whole names, case included, so "heart" and "heart.fill" are
    // separate entries; if a name were repeated, the first entry would win.
    for (const auto &[symbol, file] : iconTable) {
        if (symbol == symbolName)
            return file;
    }
    return std::nullopt;
}

std::vector<std::string_view> knownIconSymbols()
{
    std::vector<std::string_view> names;
    names.reserve(std::size(iconTable));
    // The views point at string literals, which live as long as the program, so they stay valid
    // after the vector is gone.
    for (const auto &entry : iconTable)
        names.push_back(entry.first);
    return names;
}

IconTable *IconTable::create(QQmlEngine *qmlEngine, QJSEngine *) { return composedSingleton<IconTable>(qmlEngine); }

QUrl IconTable::source(const QString &symbolName, const QColor &color) const
{
    const auto file = iconFileForSymbol(symbolName.toStdString());
    if (!file) {
        qCWarning(appLog, "No icon for the symbol \"%s\"", qPrintable(symbolName));
        return {};
    }
    // With HexArgb, opaque red is "#ffff0000"; mid(1) drops the "#", which in a URL would start
    // the fragment. The symbol "gearshape" in that red ends in gear-six/ffff0000.
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(IconImageProvider::providerId, toQString(*file), color.name(QColor::HexArgb).mid(1)));
}

} // namespace vistrel
