/*
 * Keeps the list of services it is built with and lets QML fetch its singleton through
 * composedSingleton().
 */
#include "app/shell/AppServices.h"

#include "app/shell/QmlSingleton.h"

#include <utility>

namespace vistrel {

AppServices::AppServices(AppEnvironment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
{
}

AppServices *AppServices::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<AppServices>(qmlEngine);
}

} // namespace vistrel
