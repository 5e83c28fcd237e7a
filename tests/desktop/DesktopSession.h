#pragma once

#include "desktop/AccessibleTree.h"
#include "desktop/XDisplay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vistrel::test {

using namespace std::chrono_literals;

// Waits until the condition holds, looking again every few milliseconds; false when it still
// does not after the timeout. What is waited for is always a state another process shows (a
// window, a file, a control), never a length of time.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 20s);

// A desktop of its own for the tests of one process: an X server (Xvfb), a window manager
// (icewm), a private D-Bus session bus with nothing that starts on demand, and the AT-SPI bus
// a screen reader uses. Made on first use and ended when the process ends.
class DesktopSession {
public:
    static DesktopSession &shared();
    ~DesktopSession();

    const QString &display() const { return m_display; }
    const QString &busAddress() const { return m_busAddress; }
    XDisplay &x() { return *m_x; }
    // What every program started on this desktop gets: the display, the bus, the accessibility
    // bridge on; nothing of the user's desktop.
    QProcessEnvironment environment() const;

private:
    DesktopSession();
    void start();
    QProcess *startProgram(const QString &program, const QStringList &arguments, const QString &log);

    QTemporaryDir m_folder;
    QString m_display;
    QString m_busAddress;
    std::unique_ptr<XDisplay> m_x;
    std::vector<QProcess *> m_programs;
};

// A test's own program on the shared desktop (a drop target, a stand-in for a desktop service),
// started with the desktop's environment; ready once it has printed "ready". It ends with the
// object.
class HelperProgram {
public:
    HelperProgram(const QString &program, const QStringList &arguments);
    ~HelperProgram();
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// One run of the Vistrel window on the shared desktop, with a home and XDG folders of its own
// (the introduction already seen), found on screen and in the accessibility tree.
class VistrelWindow {
public:
    struct Options {
        QStringList arguments;
        // Extra variables, or ones to change, for the program's environment.
        QProcessEnvironment environment;
        // PATH for the program; the default has the system's programs.
        QString path = QStringLiteral("/usr/local/bin:/usr/bin:/bin");
        // Lines of the app's stored settings beside the introduction's ("vistrel.swipeable.partCount=10").
        QStringList settings;
        // The lines are all that is stored: the introduction is not marked as seen.
        bool replaceSettings = false;
    };

    explicit VistrelWindow(Options options);
    VistrelWindow()
        : VistrelWindow(Options{})
    {
    }
    ~VistrelWindow();

    const QString &home() const { return m_home; }
    QString pictures() const { return m_home + QStringLiteral("/Pictures"); }
    QString cacheFolder() const { return m_home + QStringLiteral("/.cache"); }
    QString dataFolder() const { return m_home + QStringLiteral("/.local/share"); }
    QString configFolder() const { return m_home + QStringLiteral("/.config"); }
    // Where desktop files and MIME associations of the programs the app may hand files to go.
    QString applicationsFolder() const { return m_systemData + QStringLiteral("/applications"); }
    qint64 pid() const;
    XDisplay::Window window() const { return m_window; }
    QRect geometry() const;
    AccessibleTree &tree() { return *m_tree; }
    // What the program has printed so far, for a failure's message.
    QString log() const;

    // The control with this accessible name, once it is showing; fails the test when it does not
    // show.
    QRect control(const QString &name, const QString &role = {}, std::chrono::milliseconds timeout = 20s);
    bool showsControl(const QString &name, const QString &role = {});
    bool waitForControl(const QString &name, const QString &role = {}, std::chrono::milliseconds timeout = 20s);
    // The same for an assertion: a failure lists what the window shows and what the program said.
    ::testing::AssertionResult shows(const QString &name, const QString &role = {},
                                     std::chrono::milliseconds timeout = 20s);
    bool waitUntilGone(const QString &name, const QString &role = {}, std::chrono::milliseconds timeout = 20s);
    void click(const QString &name, const QString &role = {});
    // Focuses the window and presses the keys.
    void key(const QString &chord);
    void focus();

    // A top-level window of the program other than the main one, by its title.
    std::optional<XDisplay::Window> waitForWindow(const QString &title, std::chrono::milliseconds timeout = 20s);

    // Quits as the user does (Ctrl+Q) and returns the exit code; -1 when it did not end.
    int quit();

private:
    QTemporaryDir m_folder;
    QString m_home;
    QString m_systemData;
    QString m_logPath;
    QProcess m_process;
    XDisplay::Window m_window = 0;
    std::unique_ptr<AccessibleTree> m_tree;
    bool m_ended = false;
};

} // namespace vistrel::test
