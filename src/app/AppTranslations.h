#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace vistrel::app {

// The window speaks the first of the desktop's languages (LANGUAGE, then LC_ALL, LC_MESSAGES or
// LANG, as QLocale::system().uiLanguages() lists them) that it has a translation for. Its texts are
// written in English, so a desktop that puts English before any language Vistrel speaks gets them
// as they are. en_XA is the pseudo-translation, for looking at a screen's room for longer words.

// The translation file in the folder for those languages, in their order; empty for English.
QString translationFile(const QStringList &uiLanguages, const QString &folder = QStringLiteral(":/i18n"));

// Installs the translator of the window's texts, and Qt's own for its dialogs where the system
// has them, for the desktop's languages. Before the QML is loaded.
void installTranslations(QCoreApplication &application);

} // namespace vistrel::app
