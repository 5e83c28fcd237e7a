/*
 * Passes app-wide objects to QML through dynamic properties on the engine, one per class name, so
 * exposeSingleton() has to run before QML first asks for the type.
 */
#include "app/shell/QmlSingleton.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>

namespace vistrel {
namespace {

Q_LOGGING_CATEGORY(qmlSingletonLog, "vistrel.app")

QByteArray engineProperty(const QMetaObject &type)
{
    return QByteArrayLiteral("vistrel.singleton.") + type.className();
}

} // namespace

void exposeSingleton(QQmlEngine &engine, QObject &instance)
{
    // Keyed by the object's own class: a subclass is not found under its base type's name.
    engine.setProperty(engineProperty(*instance.metaObject()), QVariant::fromValue(&instance));
}

QObject *composedSingleton(QQmlEngine *engine, const QMetaObject &type)
{
    QObject *instance = engine ? engine->property(engineProperty(type)).value<QObject *>() : nullptr;
    if (instance && !type.cast(instance))
        instance = nullptr;
    Q_ASSERT_X(instance, type.className(), "QML asked for a singleton that composeApp() did not hand to this engine");
    if (!instance) {
        qCWarning(qmlSingletonLog, "QML asked for %s, which this engine was not given; it stays empty",
                  type.className());
        return nullptr;
    }
    // Without this the engine could delete an object that the composition owns.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

} // namespace vistrel
