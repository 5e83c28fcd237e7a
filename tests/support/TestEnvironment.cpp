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
        qputenv(entry.variable, path.toUtf8());
    }
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("VISTREL_PHOTO_LIBRARY");
    QStandardPaths::setTestModeEnabled(true);
}

TestEnvironment::~TestEnvironment() { QStandardPaths::setTestModeEnabled(false); }

} // namespace vistrel::test
