#include "app/AppRunner.h"

#include "app/AppComposition.h"
#include "app/ToolLaunchArguments.h"
#include "app/VistrelApp.h"
#include "media/HandedOutFiles.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>

namespace vistrel::app {

int runApp(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vistrel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Files handed to other programs outlive Home's clearing until the app quits; what a run
    // that crashed left behind goes now.
    HandedOutFiles::removeLeftovers();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { HandedOutFiles::shared().removeAll(); });

    auto launch = parseToolLaunch(QCoreApplication::arguments());
    if (const auto *error = std::get_if<QString>(&launch)) {
        std::fprintf(stderr, "vistrel: %s\n", qPrintable(*error));
        return 2;
    }
    AppDependencies dependencies = desktopDependencies();
    dependencies.openTool = std::get<ToolLaunchRequest>(std::move(launch));
    const auto composition = composeApp(std::move(dependencies));
    QQmlApplicationEngine engine;
    composition->attach(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    composition->app().sceneConnected(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return QGuiApplication::exec();
}

} // namespace vistrel::app
