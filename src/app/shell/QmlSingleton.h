#pragma once

#include <QMetaObject>

class QObject;
class QQmlEngine;

namespace vistrel {

// App-wide objects reach QML as singletons of the one instance composeApp() built: the
// composition hands each instance to the engine (exposeSingleton), and the type's static create()
// takes it from there (composedSingleton). An engine without it is a wiring fault: debug builds
// stop on an assertion, release builds log it and give QML nothing, never a second instance.
void exposeSingleton(QQmlEngine &engine, QObject &instance);
QObject *composedSingleton(QQmlEngine *engine, const QMetaObject &type);

template <typename T> T *composedSingleton(QQmlEngine *engine)
{
    return static_cast<T *>(composedSingleton(engine, T::staticMetaObject));
}

} // namespace vistrel
