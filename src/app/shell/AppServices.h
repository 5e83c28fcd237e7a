#pragma once

#include "app/shell/AppEnvironment.h"
#include "services/share/ShareServices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

// The app's services as the screens receive them: a screen makes its view model with
// `services: AppServices` (a required property), and the view model takes what it uses from
// environment(). The share sheet's models are handed `AppServices.share`. The one instance is
// built by composeApp() with every service it lists.
class AppServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(vistrel::ShareServices *share READ share CONSTANT)

public:
    explicit AppServices(AppEnvironment environment, QObject *parent = nullptr);

    // The instance composeApp() built; never a second one.
    static AppServices *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    const AppEnvironment &environment() const { return m_environment; }
    ShareServices *share() const { return m_environment.share; }

private:
    AppEnvironment m_environment;
};

} // namespace vistrel
