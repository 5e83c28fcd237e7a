/*
 * Ties an environment to a QML engine through a dynamic property, so that code holding the engine
 * or one of its objects can find it again.
 */
#include "app/shell/AppEnvironment.h"

#include <QQmlEngine>

namespace vistrel {
namespace {
constexpr const char *engineProperty = "vistrelEnvironment";
}

AppEnvironment::AppEnvironment(QObject *parent)
    : QObject(parent)
{
}

AppEnvironment::~AppEnvironment() = default;

void AppEnvironment::attach(QQmlEngine &engine)
{
    // Stored as QObject *, the type of() reads back; the engine does not own it.
    engine.setProperty(engineProperty, QVariant::fromValue<QObject *>(this));
}

AppEnvironment *AppEnvironment::of(const QQmlEngine *engine)
{
    if (!engine)
        return nullptr;
    return qobject_cast<AppEnvironment *>(engine->property(engineProperty).value<QObject *>());
}

AppEnvironment *AppEnvironment::of(const QObject *qmlObject) { return of(qmlObject ? qmlEngine(qmlObject) : nullptr); }

} // namespace vistrel
