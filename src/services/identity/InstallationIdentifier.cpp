/*
 * Keeps one identifier per folder across launches. loadOrCreate() reads the stored text, replaces
 * it with a fresh one if it fails validation, and writes the result back in either case. A read
 * that fails gives an empty string, which validation rejects, so a missing file and a damaged one
 * take the same path.
 */
#include "services/identity/InstallationIdentifier.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace vistrel {

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // The kernel may take only part of the data: if 8 of 21 bytes go first, the next call
        // starts at offset 8 with 13 left.
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

QString InstallationIdentifier::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vistrel");
}

InstallationIdentifier::InstallationIdentifier(QString folder)
    : m_folder(std::move(folder))
{
}

bool InstallationIdentifier::isValid(const QString &identifier)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-F]{20}$"));
    return pattern.match(identifier).hasMatch();
}

QString InstallationIdentifier::makeNew()
{
    // A UUID's 36 characters lose 4 hyphens, leaving 32 digits, of which the first 20 are kept;
    // isValid() accepts upper case only.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-')).toUpper().left(length);
}

QString InstallationIdentifier::loadOrCreate() const
{
    QString identifier = read();
    if (!isValid(identifier))
        identifier = makeNew();
    write(identifier);
    return identifier;
}

QString InstallationIdentifier::read() const
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A valid file is one short line; anything much longer is damaged, not worth reading whole.
    return QString::fromUtf8(file.read(64)).trimmed();
}

bool InstallationIdentifier::write(const QString &identifier) const
{
    if (!QDir().mkpath(m_folder))
        return false;
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Written beside the target and renamed over it, so that the identifier is always either the
    // old one or the new one. mkstemp creates the file with mode 0600.
    const QByteArray target = QFile::encodeName(filePath());
    // mkstemp fills in the X's in this buffer, which then names the file for rename and unlink.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // Synced before the rename, so that a crash cannot leave the target's name on contents that
    // never reached the disk.
    const bool written = writeAll(fd, identifier.toUtf8() + '\n') && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // Syncing the folder makes the rename itself last; a failure here is ignored, since the new
    // file is already in place.
    const int folder = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace vistrel
