#include "app/AppRunner.h"

#include "app/AppComposition.h"
#include "app/AppIcon.h"
#include "app/AppTranslations.h"
#include "app/SceneGraphBackend.h"
#include "app/SingleInstance.h"
#include "app/ToolLaunchArguments.h"
#include "app/VistrelApp.h"
#include "app/shell/LaunchRequests.h"
#include "media/export/HandedOutFiles.h"

#include <QApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <cstdio>

namespace vistrel::app {

int runApp(int argc, char **argv)
{
    QApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vistrel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));
    // The desktop groups the window with the installed entry of this name and shows its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.dorwick.vistrel"));
    QGuiApplication::setWindowIcon(appIcon());
    installTranslations(application);
    chooseSceneGraphBackend();
    // Files handed to other programs outlive Home's clearing until the app quits; what a run
    // that crashed left behind goes now.
    HandedOutFiles::removeLeftovers();

    auto launch = parseToolLaunch(QCoreApplication::arguments());
    if (const auto *error = std::get_if<QString>(&launch)) {
        std::fprintf(stderr, "vistrel: %s\n", qPrintable(*error));
        return 2;
    }
    // A window already runs on this display: it opens what was asked for, and this launch ends.
    SingleInstance instance(SingleInstance::socketPath());
    if (instance.handOverOrListen(std::get<ToolLaunchRequest>(launch)))
        return 0;

    AppDependencies dependencies = desktopDependencies();
    dependencies.openTool = std::get<ToolLaunchRequest>(std::move(launch));
    const auto composition = composeApp(std::move(dependencies));
    QObject::connect(&application, &QCoreApplication::aboutToQuit,
                     [handedOut = composition->environment().handedOutFiles] { handedOut->removeAll(); });
    QQmlApplicationEngine engine;
    composition->attach(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &application, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    composition->app().sceneConnected(window);
    QObject::connect(&instance, &SingleInstance::requested, window,
                     [&composition, window](const QString &destination, const QUrl &photo) {
                         composition->environment().launchRequests->offer({destination, photo});
                         if (window->visibility() == QWindow::Minimized)
                             window->showNormal();
                         window->raise();
                         window->requestActivate();
                     });
    return QGuiApplication::exec();
}

} // namespace vistrel::app
