// Every library, plugin and QML module the window loads, also those Qt loads late for a dialog or
// a sheet, comes from a package that ./run installs (scripts/packages.txt) and that the Debian
// package depends on: a module no list names would be missing on a user's machine, and the window
// would fail there the first time it is needed.
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopPaths.h"
#include "desktop/DesktopSession.h"
#include "desktop/InstalledPackages.h"
#include "desktop/ShownNames.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::test {
namespace {

// The shared objects mapped into a running process.
QStringList mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the process's maps");
    QSet<QString> files;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromUtf8(line.mid(slash));
        if (path.contains(QStringLiteral(".so")))
            files.insert(path);
    }
    return QStringList(files.begin(), files.end());
}

// The qmldir files of the QML modules the program imported, from Qt's import trace.
QStringList importedModules(const QString &log)
{
    QSet<QString> files;
    static const QRegularExpression qmldir(QStringLiteral("\"(/[^\"]+/qmldir)\""));
    for (auto it = qmldir.globalMatch(log); it.hasNext();)
        files.insert(it.next().captured(1));
    return QStringList(files.begin(), files.end());
}

// The libraries a program links, found where the loader finds them.
QStringList linkedLibraries(const QString &program)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    if (!ldd.waitForFinished(30000))
        throw std::runtime_error("ldd did not answer");
    QStringList libraries;
    static const QRegularExpression resolved(QStringLiteral("=> (/\\S+)"));
    for (auto it = resolved.globalMatch(QString::fromUtf8(ldd.readAllStandardOutput())); it.hasNext();)
        libraries << it.next().captured(1);
    return libraries;
}

// The sanitizers' runtimes are the test build's own, not the program's.
bool sanitizerRuntime(const QString &file)
{
    const QString name = QFileInfo(file).fileName();
    return name.startsWith(QStringLiteral("libasan.")) || name.startsWith(QStringLiteral("libubsan.")) ||
           name.startsWith(QStringLiteral("liblsan."));
}

TEST(DesktopLoadedPackages, EveryModuleAndPluginTheWindowLoadsComesFromAListedPackage)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("photo.jpg")));
    VistrelWindow::Options options;
    options.arguments = {QStringLiteral("--tool"), QStringLiteral("square"), photo};
    options.environment.insert(QStringLiteral("QML_IMPORT_TRACE"), QStringLiteral("1"));
    VistrelWindow app(options);
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start")));
    XDisplay &x = DesktopSession::shared().x();

    // What loads late: the colour picker, the file dialog, the share sheet, the Settings tab.
    app.focus();
    app.click(QStringLiteral("Custom Color"), QStringLiteral("push button"));
    app.control(QStringLiteral("Hue"), QStringLiteral("slider"));
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Hue")));
    app.key(QStringLiteral("ctrl+o"));
    const auto dialog = app.waitForWindow(QStringLiteral("Open Photo"));
    ASSERT_TRUE(dialog);
    x.activate(*dialog);
    ASSERT_TRUE(waitUntil([&] { return x.activeWindow() == *dialog; }));
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return x.windows(app.pid(), shownName(QStringLiteral("Open Photo"))).empty(); }));
    app.focus();
    app.click(QStringLiteral("Share"), QStringLiteral("push button"));
    app.control(QStringLiteral("Copy the files"));
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Copy the files")));
    app.click(QStringLiteral("Back"), QStringLiteral("push button"));
    app.click(QStringLiteral("Settings"), QStringLiteral("page tab"));
    app.control(QStringLiteral("Write a Review"));

    const QString log = app.log();
    EXPECT_FALSE(log.contains(QStringLiteral("is not installed"))) << log.toStdString();
    QStringList loaded = mappedLibraries(app.pid()) + importedModules(log);
    ASSERT_TRUE(loaded.contains(QStringLiteral("/usr/lib/x86_64-linux-gnu/qt6/qml/QtQuick/Controls/qmldir")))
        << "no import trace in the program's output";
    const QString build = QFileInfo(QString::fromUtf8(vistrelProgram)).absolutePath() + QStringLiteral("/..");
    loaded.erase(std::remove_if(loaded.begin(), loaded.end(),
                                [&](const QString &file) {
                                    return sanitizerRuntime(file) ||
                                           QFileInfo(file).canonicalFilePath().startsWith(
                                               QFileInfo(build).canonicalFilePath() + QLatin1Char('/'));
                                }),
                 loaded.end());

    const InstalledPackages packages;
    const QHash<QString, QString> owners = packages.owners(loaded);
    const QSet<QString> installedByRun = packages.withDependencies(packagesListed(QString::fromUtf8(packagesList)));
    // What the Debian package brings: its hand-written Depends and the packages of the libraries
    // the programs link (dpkg-shlibdeps adds those), with all their dependencies.
    QStringList depends = packageDepends(QString::fromUtf8(sourceFolder) + QStringLiteral("/dist/Package.cmake"));
    QStringList linked =
        linkedLibraries(QString::fromUtf8(vistrelProgram)) + linkedLibraries(QString::fromUtf8(windowProgram));
    linked.erase(std::remove_if(linked.begin(), linked.end(), sanitizerRuntime), linked.end());
    const QHash<QString, QString> linkedOwners = packages.owners(linked);
    depends << QStringList(linkedOwners.begin(), linkedOwners.end());
    const QSet<QString> installedByPackage = packages.withDependencies(depends);

    for (const QString &file : std::as_const(loaded)) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(owners.contains(file)) << "no package holds this file";
        EXPECT_TRUE(installedByRun.contains(owners[file]))
            << owners[file].toStdString() << " is not in scripts/packages.txt, nor brought by what it lists";
        EXPECT_TRUE(installedByPackage.contains(owners[file]))
            << owners[file].toStdString() << " is not among the Depends of dist/Package.cmake, nor brought by them";
    }
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

} // namespace
} // namespace vistrel::test
