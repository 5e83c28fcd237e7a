#pragma once

#include <QString>

namespace vistrel {

// The installation's persistent identifier: 20 upper-case hexadecimal characters in the file
// "userID" (mode 0600) in "vistrel" under the XDG data folder. It is made once and read back on
// every later launch; a missing or damaged file yields a new one.
class InstallationIdentifier {
public:
    static constexpr int length = 20;

    static QString defaultFolder();

    explicit InstallationIdentifier(QString folder = defaultFolder());

    // Reads the identifier, or makes a new one when there is none or it is damaged, and writes
    // it back either way. A write that fails still returns the identifier for this launch.
    QString loadOrCreate() const;

    static bool isValid(const QString &identifier);
    static QString makeNew();

    QString filePath() const { return m_folder + QStringLiteral("/userID"); }

private:
    QString read() const;
    bool write(const QString &identifier) const;

    QString m_folder;
};

} // namespace vistrel
