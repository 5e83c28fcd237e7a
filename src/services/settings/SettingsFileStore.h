#pragma once

#include "core/storage/PreferenceStore.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

class QSettings;

namespace vistrel {

// A preferences domain kept in an INI file. Every write is synced at once: QSettings merges it
// into the file under a lock file and replaces the file atomically, so a crash never leaves half
// a file and two running instances writing different keys keep each other's entries. Values
// are kept as readable strings: the suite's JSON text as it is, the counters as plain numbers.
//
// When the file cannot be written (folder missing and not creatable, disk full), the values
// stay in memory and every one of them is written again with the next write that succeeds.
class SettingsFileStore final : public PreferenceStore {
public:
    explicit SettingsFileStore(QString filePath);
    ~SettingsFileStore() override;

    std::optional<std::string> data(const std::string &key) const override;
    void setData(const std::string &key, const std::string &bytes) override;
    std::optional<std::int64_t> integer(const std::string &key) const override;
    void setInteger(const std::string &key, std::int64_t value) override;
    std::optional<std::string> text(const std::string &key) const override;
    void setText(const std::string &key, const std::string &value) override;
    std::optional<double> real(const std::string &key) const override;
    void setReal(const std::string &key, double value) override;
    void remove(const std::string &key) override;
    std::vector<std::string> keys() const override;
    void clear() override;

    const QString &filePath() const { return m_filePath; }
    // False while some writes are held in memory only.
    bool isPersisted() const { return m_pending.empty(); }

private:
    // What tells one version of the file from another: a write replaces the file (a new inode)
    // and sets its times to the nanosecond.
    struct FileStamp {
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = -1; // -1: no file
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &path);

    std::optional<QString> value(const std::string &key) const;
    void write(const std::string &key, std::optional<QString> value);
    void sync();
    void makeChangeElsewhereSeen();

    QString m_filePath;
    std::unique_ptr<QSettings> m_settings;
    // Writes not yet on disk, in key order; an empty value is a removal.
    std::map<QString, std::optional<QString>> m_pending;
    // The file as m_settings last read or wrote it.
    FileStamp m_stamp;
};

} // namespace vistrel
