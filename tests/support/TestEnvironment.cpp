/*
 * Redirects the process's home and XDG folders by rewriting environment variables. The constructor
 * records each variable before changing it, and the destructor replays that record. Environments
 * may therefore nest, provided the inner one ends first.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>

namespace vistrel::test {

TestEnvironment::TestEnvironment()
{
    const QString base = m_root.path();
    const struct {
        const char *variable;
        const char *folder;
    } folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_STATE_HOME", "state"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_PICTURES_DIR", "home/Pictures"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto &entry : folders) {
        const QString path = base + QLatin1Char('/') + QLatin1String(entry.folder);
        QDir().mkpath(path);
        // Must run before qputenv overwrites the value. The flag is needed because qgetenv returns
        // an empty array for unset and empty variables alike. The stored name points to a string
        // literal, so it outlives this array.
        m_previous.push_back({entry.variable, qEnvironmentVariableIsSet(entry.variable), qgetenv(entry.variable)});
        qputenv(entry.variable, path.toUtf8());
    }
    // The XDG specification requires mode 0700 here.
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_previous.push_back({"VISTREL_PHOTO_LIBRARY", qEnvironmentVariableIsSet("VISTREL_PHOTO_LIBRARY"),
                          qgetenv("VISTREL_PHOTO_LIBRARY")});
    qunsetenv("VISTREL_PHOTO_LIBRARY");
    // Inside another environment this is already true, so ending the inner one leaves test mode
    // on.
    m_testModeWasOn = QStandardPaths::isTestModeEnabled();
    QStandardPaths::setTestModeEnabled(true);
}

// Puts back what was there before, so that an environment made for one test case leaves the
// process's own as it found it.
TestEnvironment::~TestEnvironment()
{
    QStandardPaths::setTestModeEnabled(m_testModeWasOn);
    for (const auto &variable : m_previous) {
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

} // namespace vistrel::test
