/*
 * Runs a private desktop for the tests and the program under test inside it. DesktopSession starts
 * an X server, a session bus, a window manager and the accessibility bus in that order, since the
 * later ones need the display and bus address the earlier ones report. VistrelWindow and
 * HelperProgram start their processes with that session's environment, which shared() creates on
 * first use. A VistrelWindow then finds controls through its AccessibleTree and sends clicks and
 * keys through the session's XDisplay. Nearly all waiting goes through waitUntil(), and a start
 * that fails throws with what is known.
 */
#include "desktop/DesktopSession.h"

#include "desktop/DesktopPaths.h"
#include "desktop/ShownNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <stdexcept>

// The desktop suite's own process is not leak-checked: what it tests runs in processes of its
// own, and LeakSanitizer's check at exit stopped this one now and then with the session bus's and
// the accessibility bus's threads still about ("Tracer caught signal 11").
extern "C" int __lsan_is_turned_off() { return 1; }

namespace vistrel::test {
namespace {

// A missing file reads as an empty string, which lets start() poll for the display file before the
// server has written it.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Creates the folder when needed and replaces earlier contents; a short write counts as a failure.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A session bus that starts nothing on demand: only what a test starts itself answers on it.
const char *const busConfiguration = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The first executable candidate wins, so the order of the list is the order of preference.
QString findProgram(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    throw std::runtime_error("none of " + candidates.join(QStringLiteral(", ")).toStdString() +
                             " is installed (scripts/packages.txt lists the package)");
}

} // namespace

// The condition is tried before the deadline is looked at, so it runs at least once even with a
// timeout of zero. Qt events are handled between tries, which lets process and D-Bus state move
// on. The timeout does not interrupt a condition that blocks, so conditions should return quickly.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (true) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(15);
    }
}

// Nothing that start() calls may use shared(), because the static would still be under
// construction; the code there goes through its own members instead.
DesktopSession &DesktopSession::shared()
{
    static DesktopSession session;
    return session;
}

DesktopSession::DesktopSession() { start(); }

DesktopSession::~DesktopSession()
{
    // The connection to the X server goes first, then the programs in reverse order of their
    // start, so that clients stop before the servers they depend on and Xvfb stops last.
    m_x.reset();
    for (auto it = m_programs.rbegin(); it != m_programs.rend(); ++it) {
        (*it)->terminate();
        // Each program has five seconds to end by itself before it is killed; the second wait
        // collects a killed one before its QProcess is deleted.
        if (!(*it)->waitForFinished(5000))
            (*it)->kill();
        (*it)->waitForFinished(2000);
        delete *it;
    }
}

// The session owns the returned process and stops it in its destructor, so callers must not delete
// it. An empty log name leaves standard output on a pipe.
QProcess *DesktopSession::startProgram(const QString &program, const QStringList &arguments, const QString &log)
{
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    // This takes the display and bus address as they are now. A program that needs either must be
    // started after start() has filled in m_display or m_busAddress.
    process->setProcessEnvironment(environment());
    if (!log.isEmpty())
        process->setStandardOutputFile(m_folder.filePath(log));
    process->setStandardErrorFile(m_folder.filePath(log.isEmpty() ? program.section('/', -1) + ".log" : log));
    process->start();
    if (!process->waitForStarted(10000))
        throw std::runtime_error("cannot start " + program.toStdString());
    m_programs.push_back(process);
    return process;
}

void DesktopSession::start()
{
    if (!m_folder.isValid())
        throw std::runtime_error("no temporary folder");
    // Xvfb picks a free display and writes its number once it accepts clients.
    const QString displayFile = m_folder.filePath(QStringLiteral("display"));
    const QString xvfb = findProgram({QStringLiteral("/usr/bin/Xvfb")});
    // The shell opens the display file as descriptor 3 for -displayfd; $0 is that file and $1 the
    // server. With exec, Xvfb takes the shell's place and process id, so terminating this process
    // later reaches the server itself.
    startProgram(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec \"$1\" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>\"$0\""),
                  displayFile, xvfb},
                 QStringLiteral("xvfb.log"));
    // The newline shows that the number is complete; without this check a half-written "10" could
    // be read as display 1.
    if (!waitUntil([&] { return readFile(displayFile).endsWith(QLatin1Char('\n')); }, 20s))
        throw std::runtime_error("Xvfb did not start: " + readFile(m_folder.filePath("xvfb.log")).toStdString());
    // A file holding "99" and a newline gives ":99".
    m_display = QLatin1Char(':') + readFile(displayFile).trimmed();
    m_x = std::make_unique<XDisplay>(m_display);

    const QString busConfig = m_folder.filePath(QStringLiteral("bus.conf"));
    writeFile(busConfig, busConfiguration);
    // Standard output stays a pipe here, because the daemon prints its address on it.
    QProcess *bus = new QProcess;
    bus->setProgram(findProgram({QStringLiteral("/usr/bin/dbus-daemon")}));
    bus->setArguments({QStringLiteral("--config-file=") + busConfig, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
    bus->start();
    m_programs.push_back(bus);
    // canReadLine() comes first because the address may already be buffered, and
    // waitForReadyRead() would then wait for output that never follows.
    if (!bus->waitForStarted(10000) ||
        !waitUntil([&] { return bus->canReadLine() || (bus->waitForReadyRead(50) && bus->canReadLine()); }, 20s))
        throw std::runtime_error("dbus-daemon did not start");
    m_busAddress = QString::fromUtf8(bus->readLine()).trimmed();

    // The window manager keeps no settings of the user's.
    QDir().mkpath(m_folder.filePath(QStringLiteral("wm")));
    startProgram(findProgram({QStringLiteral("/usr/bin/icewm")}), {}, QStringLiteral("icewm.log"));
    // Waiting here matters to VistrelWindow::focus(), which relies on a window manager to activate
    // windows.
    if (!waitUntil([&] { return m_x->hasWindowManager(); }, 20s))
        throw std::runtime_error("the window manager did not start: " +
                                 readFile(m_folder.filePath("icewm.log")).toStdString());

    // The launcher's location differs between distributions. It finds the private bus through the
    // address environment() now carries.
    startProgram(findProgram({QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                              QStringLiteral("/usr/lib/at-spi2-core/at-spi-bus-launcher")}),
                 {QStringLiteral("--launch-immediately")}, QStringLiteral("at-spi.log"));
    // A named connection is used only to watch for the accessibility service, apart from Qt's
    // default session bus connection. The service is looked up only once the connection is up.
    QDBusConnection connection = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("desktop-session"));
    if (!waitUntil(
            [&] {
                return connection.isConnected() &&
                       connection.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus"));
            },
            20s))
        throw std::runtime_error("the AT-SPI bus did not start");
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop-session"));
    // The accessibility client of this process talks to this session's bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    qputenv("DISPLAY", m_display.toUtf8());
    // This comes last because the client reads the bus address from the environment set just
    // above.
    AccessibleTree::connect();
}

// Starts from this process's own environment, drops what would tie a program to the desktop the
// tests were launched from, and then points it at the private one. VistrelWindow replaces HOME
// again with a folder of its own.
QProcessEnvironment DesktopSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With WAYLAND_DISPLAY left in place, for example, a toolkit could open its window on the
    // user's compositor instead of Xvfb.
    for (const char *variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
                                 "QT_QPA_PLATFORMTHEME", "SESSION_MANAGER", "DESKTOP_SESSION"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("wm")));
    return environment;
}

// Returns only after the helper has printed a "ready" line, so a test can use it straight away; it
// throws when the helper ends or stays silent without that line.
HelperProgram::HelperProgram(const QString &program, const QStringList &arguments)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessEnvironment(DesktopSession::shared().environment());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    QByteArray output;
    const bool ready = m_process.waitForStarted(10000) && waitUntil([&] {
                           // Output is collected across reads because the line may arrive in
                           // pieces, such as "rea" and then "dy". A helper that exits ends the
                           // wait early.
                           if (m_process.waitForReadyRead(20))
                               output += m_process.readAllStandardOutput();
                           return output.contains("ready\n") || m_process.state() == QProcess::NotRunning;
                       });
    // The text is checked again because the wait also succeeds when the process has ended.
    if (!ready || !output.contains("ready\n"))
        throw std::runtime_error(program.toStdString() + " did not start");
}

HelperProgram::~HelperProgram()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(2000);
}

// Prepares folders and settings, starts the program, and returns once its window exists and its
// frame can be found on the accessibility bus. The other methods count on both. Each failure to
// appear throws with the program's log.
VistrelWindow::VistrelWindow(Options options)
{
    if (!m_folder.isValid())
        throw std::runtime_error("no temporary folder");
    m_home = m_folder.filePath(QStringLiteral("home"));
    m_systemData = m_folder.filePath(QStringLiteral("share"));
    const QString runtime = m_folder.filePath(QStringLiteral("run"));
    for (const QString &folder : {pictures(), cacheFolder(), dataFolder(), configFolder(), applicationsFolder(),
                                  runtime, m_folder.filePath(QStringLiteral("xdg"))})
        QDir().mkpath(folder);
    // The XDG base directory specification requires the runtime folder to be accessible to its
    // owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The programs the app may hand files to are only those a test installs; the file types are
    // the system's.
    QFile::link(QStringLiteral("/usr/share/mime"), m_systemData + QStringLiteral("/mime"));
    // By default the file lists the onboarding steps as completed; replaceSettings leaves only the
    // section header. The option lines are appended afterwards, so they belong to [General] unless
    // one of them opens another section.
    QByteArray settings = options.replaceSettings ? QByteArray("[General]\n") : QByteArray(R"([General]
vistrel.onboarding.completedSteps="[\"welcome\",\"panorama\",\"grid\",\"square\",\"shotCard\"]"
)");
    for (const QString &line : options.settings)
        settings += line.toUtf8() + '\n';
    writeFile(configFolder() + QStringLiteral("/vistrel/com.dorwick.vistrel.storage.conf"), settings);
    m_logPath = m_folder.filePath(QStringLiteral("vistrel.log"));

    QProcessEnvironment environment = DesktopSession::shared().environment();
    environment.insert(QStringLiteral("HOME"), m_home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), cacheFolder());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_systemData);
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_folder.filePath(QStringLiteral("xdg")));
    // Only programs in the folders the test names can be found by bare name.
    environment.insert(QStringLiteral("PATH"), options.path);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("VISTREL_REDUCE_MOTION"), QStringLiteral("1"));
    // The window follows the desktop's language: the tests' own (English unless
    // VISTREL_TEST_LANGUAGE says otherwise), whatever the locale the tests run under.
    environment.insert(QStringLiteral("LANGUAGE"), testLanguage());
    // Under the sanitizers the program still stops at any error of memory or undefined behaviour;
    // the textures Qt's software renderer keeps to the end are not its leaks, and the leak checks
    // are the other suites' work.
    QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Options are joined with colons, so "halt_on_error=1" becomes
    // "halt_on_error=1:detect_leaks=0". Coming last, the added option overrides an earlier setting
    // of the same name.
    sanitizer += (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0");
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer);
    // Applied last, so a test can override any variable set above.
    for (const QString &name : options.environment.keys())
        environment.insert(name, options.environment.value(name));

    m_process.setProgram(QString::fromUtf8(vistrelProgram));
    m_process.setArguments(options.arguments);
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_home);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Both output channels go to a file, so log() can read them while the program runs and no pipe
    // has to be drained.
    m_process.setStandardOutputFile(m_logPath);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("cannot start " + std::string(vistrelProgram));

    XDisplay &x = DesktopSession::shared().x();
    // QProcess reports id 0 for a process that has ended, so the state is checked before the id is
    // used to look for windows.
    if (!waitUntil([&] { return m_process.state() == QProcess::Running && !x.windows(pid(), "Vistrel").empty(); }, 60s))
        throw std::runtime_error("no Vistrel window appeared; the program said:\n" + log().toStdString());
    m_window = x.windows(pid(), QStringLiteral("Vistrel")).front();
    m_tree = std::make_unique<AccessibleTree>(pid());
    if (!waitUntil([&] { return m_tree->registered() && m_tree->find(QStringLiteral("Vistrel"), "frame"); }, 30s))
        throw std::runtime_error("the window did not register with the AT-SPI bus; the program said:\n" +
                                 log().toStdString());
}

// Kills a program that is still running rather than closing it, so a test that cares about a clean
// exit has to call quit() first.
VistrelWindow::~VistrelWindow()
{
    // What the screen showed when a case failed, for whoever reads the failure.
    if (::testing::Test::HasFailure() && m_process.state() != QProcess::NotRunning) {
        // There is no current test when the object is destroyed outside a running case, hence the
        // fallback name.
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name =
            test ? QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name())
                 : QStringLiteral("desktop");
        // Parameterised tests have slashes in their names, which would create subfolders:
        // "Tools/DesktopColourPicker" becomes "Tools_DesktopColourPicker".
        const QString shot = QDir::current().absoluteFilePath(
            QStringLiteral("desktop-failures/") + QString(name).replace(QLatin1Char('/'), QLatin1Char('_')) +
            QStringLiteral(".png"));
        QDir().mkpath(QFileInfo(shot).path());
        // The rectangle is the whole screen and must match the size given to Xvfb in start(). It
        // is grabbed before the kill below, while the window is still up.
        if (DesktopSession::shared().x().grab(QRect(0, 0, 1280, 1024)).save(shot))
            std::fprintf(stderr, "The screen at the failure: %s\n", qPrintable(shot));
    }
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Zero once the process has ended.
qint64 VistrelWindow::pid() const { return m_process.processId(); }

QRect VistrelWindow::geometry() const { return DesktopSession::shared().x().geometry(m_window); }

QString VistrelWindow::log() const { return readFile(m_logPath); }

// Looks once without waiting; waitForControl() and waitUntilGone() poll it.
bool VistrelWindow::showsControl(const QString &name, const QString &role)
{
    return m_tree->find(name, role).has_value();
}

bool VistrelWindow::waitForControl(const QString &name, const QString &role, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return showsControl(name, role); }, timeout);
}

::testing::AssertionResult VistrelWindow::shows(const QString &name, const QString &role,
                                                std::chrono::milliseconds timeout)
{
    if (waitForControl(name, role, timeout))
        return ::testing::AssertionSuccess();
    // The names and the log are gathered after the timeout, so they show the state at the failure.
    return ::testing::AssertionFailure() << "no control \"" << name.toStdString() << "\" showed; the window shows:\n"
                                         << m_tree->names().join(QLatin1Char('\n')).toStdString()
                                         << "\nThe program said:\n"
                                         << log().toStdString();
}

// True at once when the control is not showing, even if it has never appeared; it does not wait
// for it to show first.
bool VistrelWindow::waitUntilGone(const QString &name, const QString &role, std::chrono::milliseconds timeout)
{
    return waitUntil([&] { return !showsControl(name, role); }, timeout);
}

// Throws on timeout, unlike waitForControl(), so callers can use the rectangle without checking
// it.
QRect VistrelWindow::control(const QString &name, const QString &role, std::chrono::milliseconds timeout)
{
    // Found where it stays: a screen that slides in reports its controls on the way.
    std::optional<QRect> found;
    std::optional<QRect> before;
    if (!waitUntil(
            [&] {
                // Two looks in a row must agree. With left edges of 300, 120, 40 and 40, the
                // fourth look ends the wait; a look that finds nothing starts the comparison over.
                before = std::exchange(found, m_tree->find(name, role));
                return found && found == before;
            },
            timeout))
        throw std::runtime_error("no control \"" + name.toStdString() + "\" is showing; the window shows:\n" +
                                 m_tree->names().join(QLatin1Char('\n')).toStdString() + "\nThe program said:\n" +
                                 log().toStdString());
    return *found;
}

// Presses the pointer at the centre of the control once it has stopped moving. Unlike key(), it
// does not call focus() first.
void VistrelWindow::click(const QString &name, const QString &role)
{
    const QRect where = control(name, role);
    DesktopSession::shared().x().click(where.center());
}

void VistrelWindow::focus()
{
    XDisplay &x = DesktopSession::shared().x();
    x.activate(m_window);
    // This is only the window manager's view; the program may not have handled its focus event
    // yet, which the second wait covers.
    if (!waitUntil([&] { return x.activeWindow() == m_window; }, 10s))
        throw std::runtime_error("the window manager did not focus the Vistrel window");
    // Keys typed before the program has taken the focus would go nowhere.
    if (!waitUntil([&] { return m_tree->isActive(QStringLiteral("Vistrel"), QStringLiteral("frame")); }, 10s))
        throw std::runtime_error("the Vistrel window did not take the keyboard");
}

// Activates this window before each chord. Keys meant for another window of the program should go
// through XDisplay directly, since focus() would take the keyboard away from it.
void VistrelWindow::key(const QString &chord)
{
    focus();
    DesktopSession::shared().x().key(chord);
}

// Gives an empty result on timeout rather than throwing. The title passes through shownName()
// before it is compared, and the first match is taken.
std::optional<XDisplay::Window> VistrelWindow::waitForWindow(const QString &title, std::chrono::milliseconds timeout)
{
    XDisplay &x = DesktopSession::shared().x();
    std::optional<XDisplay::Window> found;
    waitUntil(
        [&] {
            const auto windows = x.windows(pid(), shownName(title));
            if (!windows.empty())
                found = windows.front();
            return found.has_value();
        },
        timeout);
    return found;
}

// Returns the program's exit code, or -1 when it crashed or had to be killed after 30 seconds.
int VistrelWindow::quit()
{
    // A program that has already ended gets no keys, because focus() would throw without its
    // window.
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    key(QStringLiteral("ctrl+q"));
    if (!m_process.waitForFinished(30000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
        return -1;
    }
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

} // namespace vistrel::test
