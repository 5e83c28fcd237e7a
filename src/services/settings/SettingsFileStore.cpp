#include "services/settings/SettingsFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QSettings>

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

} // namespace

SettingsFileStore::SettingsFileStore(QString filePath)
    : m_filePath(std::move(filePath))
    , m_settings(std::make_unique<QSettings>(m_filePath, QSettings::IniFormat))
{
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
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    removeAbandonedLock(m_filePath);
    for (const auto &[name, value] : m_pending) {
        if (value)
            m_settings->setValue(name, *value);
        else
            m_settings->remove(name);
    }
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        m_pending.clear();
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
