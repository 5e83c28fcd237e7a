#include "app/AppTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vistrel::app {
namespace {

// "de-DE" as the desktop lists it; "de_DE" as the files are named.
QString fileTag(const QString &language) { return QString(language).replace(QLatin1Char('-'), QLatin1Char('_')); }

bool isEnglish(const QString &tag)
{
    if (tag == QLatin1String("C") || tag == QLatin1String("POSIX"))
        return true;
    return (tag == QLatin1String("en") || tag.startsWith(QLatin1String("en_"))) && tag != QLatin1String("en_XA");
}

} // namespace

QString translationFile(const QStringList &uiLanguages, const QString &folder)
{
    for (const QString &language : uiLanguages) {
        const QString tag = fileTag(language);
        if (isEnglish(tag))
            return {};
        // de_AT falls back to de; a script (zh_Hant_TW) to the language alone.
        QStringList tries{tag};
        if (const qsizetype cut = tag.indexOf(QLatin1Char('_')); cut > 0)
            tries.append(tag.left(cut));
        for (const QString &candidate : tries) {
            QString file = folder + QStringLiteral("/vistrel_") + candidate + QStringLiteral(".qm");
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return {};
}

void installTranslations(QCoreApplication &application)
{
    const QString file = translationFile(QLocale::system().uiLanguages());
    if (file.isEmpty())
        return;
    auto *texts = new QTranslator(&application);
    if (texts->load(file))
        QCoreApplication::installTranslator(texts);
    // Qt's own texts (the fallback file dialog's buttons) in the same language, from
    // qt6-translations-l10n when it is installed.
    const QString language = QFileInfo(file).completeBaseName().section(QLatin1Char('_'), 1);
    auto *qtTexts = new QTranslator(&application);
    if (qtTexts->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

} // namespace vistrel::app
