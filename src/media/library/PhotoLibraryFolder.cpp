/*
 * Picks the directory that saves go to and tests whether entries can be added to it, creating it
 * along the way.
 */
#include "media/library/PhotoLibraryFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {

QString PhotoLibraryFolder::path()
{
    // A variable set to an empty string counts as unset.
    const QString configured = qEnvironmentVariable("VISTREL_PHOTO_LIBRARY");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Vistrel");
}

PhotoLibraryAuthorization PhotoLibraryFolder::requestAddOnlyAuthorization()
{
    const QString folder = path();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return PhotoLibraryAuthorization::denied;
    const QByteArray native = QFile::encodeName(folder);
    // Adding an entry to a directory takes write and search permission, so read permission is not
    // asked for.
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        ::access(native.constData(), W_OK | X_OK) != 0)
        return PhotoLibraryAuthorization::denied;
    return PhotoLibraryAuthorization::authorized;
}

} // namespace vistrel
