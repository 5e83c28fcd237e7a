#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string_view>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

// The vendored icon file (resources/icons, without ".svg") drawn for a system-symbol name or an
// app icon name; none for a name the app does not use.
std::optional<std::string_view> iconFileForSymbol(std::string_view symbolName);
// Every symbol name the table knows, for tests.
std::vector<std::string_view> knownIconSymbols();

// Gives QML the address of a symbol's icon drawn in a colour: image://vistrelicon/<file>/<argb>.
class IconTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON

public:
    // No default argument, so that QML builds it through create().
    explicit IconTable(QObject *parent)
        : QObject(parent)
    {
    }

    // The instance composeApp() built; the composition also gives the engine the icon image
    // provider. Never a second one.
    static IconTable *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE QUrl source(const QString &symbolName, const QColor &color) const;
};

} // namespace vistrel
