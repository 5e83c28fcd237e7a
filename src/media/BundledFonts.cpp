/*
 * Registers the font files held in the program's resources and gives their family names to
 * callers. Each family found also gets the emoji face as its substitute.
 */
#include "media/BundledFonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace vistrel {

namespace {

QString registerFamily(const QString &pattern)
{
    QString family;
    // Sorted by name, so the family returned does not depend on listing order; files that fail to
    // load are skipped.
    const auto files = QDir(QStringLiteral(":/fonts")).entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + file);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

} // namespace

const BundledFonts &registerBundledFonts()
{
    // A static local is initialised once, even with concurrent first calls; later calls return the
    // same object.
    static const BundledFonts fonts = [] {
        BundledFonts registered{registerFamily(QStringLiteral("Syne_*.ttf")),
                                registerFamily(QStringLiteral("Inter-*.otf"))};
        for (const QString &family : {registered.syne, registered.inter}) {
            if (!family.isEmpty())
                QFont::insertSubstitution(family, QString::fromLatin1(emojiFallbackFamily));
        }
        return registered;
    }();
    return fonts;
}

} // namespace vistrel
