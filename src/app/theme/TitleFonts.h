#pragma once

#include "services/system/NavigationBarFonts.h"

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

// The screens' title fonts as QML reads them: the navigation-bar fonts the launch sequence built
// (the headline face in bold at 34 for large titles and 22 for inline ones, or the semibold
// system face when the headline face is missing). Theme passes them on to every title.
class TitleFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont largeTitle READ largeTitle CONSTANT)
    Q_PROPERTY(QFont inlineTitle READ inlineTitle CONSTANT)

public:
    TitleFonts(NavigationBarFonts fonts, QObject *parent);

    // The instance composeApp() built; never a second one.
    static TitleFonts *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QFont largeTitle() const { return m_fonts.largeTitle; }
    QFont inlineTitle() const { return m_fonts.inlineTitle; }

private:
    NavigationBarFonts m_fonts;
};

} // namespace vistrel
