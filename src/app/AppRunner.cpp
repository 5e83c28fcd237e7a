#include "app/AppRunner.h"

#include "app/AppDelegate.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

namespace vistrel::app {

int runApp(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vistrel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    AppDelegate appDelegate;
    appDelegate.didFinishLaunching();

    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &application,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")));
    return QGuiApplication::exec();
}

} // namespace vistrel::app
