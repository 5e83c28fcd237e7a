#include "services/settings/SettingsFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSettings>

#include <chrono>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {

namespace {

QString qtKey(const std::string &key) { return QString::fromStdString(key); }

// The dots of our stored names are kept as they are by the INI format; a slash would make a
// group, so one is replaced rather than silently nesting the entry.
QString safeKey(const std::string &key)
{
    QString result = qtKey(key);
    result.replace(QLatin1Char('/'), QLatin1Char('_'));
    result.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return result;
}

// QSettings writes under "<file>.lock". A process killed while it wrote that file leaves it cut
// short: QLockFile cannot tell whether its owner still runs and waits half a minute for it to go
// stale, on the main thread. An owner writes the lock's lines whole, in one write, right after
// making the file, so one still cut short a moment later was left by a process that died: it is
// taken and removed.
void removeAbandonedLock(const QString &settingsFile)
{
    const QString path = settingsFile + QStringLiteral(".lock");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = file.read(4096);
    file.close();
    const bool whole = content.endsWith('\n') && content.count('\n') >= 5;
    if (whole)
        return;
    QLockFile lock(path);
    lock.setStaleLockTime(100);
    if (lock.tryLock(300))
        lock.unlock();
}

// An exclusive lock on the settings folder for the length of one sync, so that no other store
// writes a file there between this one's look at its file and its own write. The kernel lets go
// of it when the process ends, however it ends. A holder that never lets go (a process stopped in
// a debugger) delays a sync by two seconds, after which it goes ahead unlocked.
class FolderLock {
public:
    explicit FolderLock(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        for (int attempt = 0; m_fd >= 0 && attempt < 200; ++attempt) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // lets go of the lock
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd;
};

qint64 nanoseconds(const timespec &time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; }

} // namespace

SettingsFileStore::SettingsFileStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    const FolderLock lock(QFileInfo(m_filePath).absolutePath());
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat); // reads the file
    m_stamp = stampOf(m_filePath);
}

SettingsFileStore::~SettingsFileStore() = default;

std::optional<QString> SettingsFileStore::value(const std::string &key) const
{
    const QString name = safeKey(key);
    if (const auto it = m_pending.find(name); it != m_pending.end())
        return it->second;
    const QVariant stored = m_settings->value(name);
    // A hand-edited entry with bare commas reads as a list: it is not one of our values.
    if (!stored.isValid() || stored.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return stored.toString();
}

void SettingsFileStore::write(const std::string &key, std::optional<QString> value)
{
    m_pending[safeKey(key)] = std::move(value);
    sync();
}

void SettingsFileStore::sync()
{
    // QSettings keeps an access error for the life of the object, so a fresh one tells whether
    // this attempt reached the disk.
    if (m_settings->status() != QSettings::NoError)
        m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    const QString folder = QFileInfo(m_filePath).absolutePath();
    QDir().mkpath(folder);
    removeAbandonedLock(m_filePath);
    const FolderLock lock(folder);
    makeChangeElsewhereSeen();
    for (const auto &[name, value] : m_pending) {
        if (value)
            m_settings->setValue(name, *value);
        else
            m_settings->remove(name);
    }
    m_settings->sync();
    m_stamp = stampOf(m_filePath);
    if (m_settings->status() == QSettings::NoError)
        m_pending.clear();
}

SettingsFileStore::FileStamp SettingsFileStore::stampOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size), nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

// QSettings merges its changes into the file as it finds it, but reads the file again only when
// its size or its time to the millisecond differ from what it last saw. Another store's write of
// the same size within the same millisecond (two processes adding keys of equal length at once)
// would go unseen, and this write would drop that one's keys. Such a write shows in the file's
// inode and nanosecond times: the file's time is then moved on by a millisecond, and QSettings
// reads it again before it writes.
void SettingsFileStore::makeChangeElsewhereSeen()
{
    const FileStamp now = stampOf(m_filePath);
    constexpr qint64 millisecond = 1000000;
    if (now == m_stamp || now.size < 0 || now.size != m_stamp.size ||
        now.modifiedNs / millisecond != m_stamp.modifiedNs / millisecond)
        return; // unchanged, gone, or changed in a way QSettings sees
    const qint64 moved = (m_stamp.modifiedNs / millisecond + 1) * millisecond;
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(moved / 1000000000), long(moved % 1000000000)}};
    ::utimensat(AT_FDCWD, QFile::encodeName(m_filePath).constData(), times, 0);
}

std::optional<std::string> SettingsFileStore::data(const std::string &key) const
{
    if (const auto stored = value(key))
        return stored->toStdString();
    return std::nullopt;
}

void SettingsFileStore::setData(const std::string &key, const std::string &bytes)
{
    write(key, QString::fromStdString(bytes));
}

std::optional<std::int64_t> SettingsFileStore::integer(const std::string &key) const
{
    const auto stored = value(key);
    if (!stored)
        return std::nullopt;
    bool ok = false;
    const qlonglong number = stored->trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(number) : std::nullopt;
}

void SettingsFileStore::setInteger(const std::string &key, std::int64_t value) { write(key, QString::number(value)); }

std::optional<std::string> SettingsFileStore::text(const std::string &key) const
{
    if (const auto stored = value(key))
        return stored->toStdString();
    return std::nullopt;
}

void SettingsFileStore::setText(const std::string &key, const std::string &value)
{
    write(key, QString::fromStdString(value));
}

std::optional<double> SettingsFileStore::real(const std::string &key) const
{
    const auto stored = value(key);
    if (!stored)
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(stored->trimmed(), &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

void SettingsFileStore::setReal(const std::string &key, double value)
{
    write(key, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void SettingsFileStore::remove(const std::string &key) { write(key, std::nullopt); }

std::vector<std::string> SettingsFileStore::keys() const
{
    std::map<QString, bool> present;
    for (const QString &name : m_settings->allKeys())
        present[name] = true;
    for (const auto &[name, value] : m_pending)
        present[name] = value.has_value();
    std::vector<std::string> result;
    for (const auto &[name, isPresent] : present) {
        if (isPresent)
            result.push_back(name.toStdString());
    }
    return result;
}

void SettingsFileStore::clear()
{
    for (const std::string &key : keys())
        m_pending[safeKey(key)] = std::nullopt;
    sync();
}

} // namespace vistrel
