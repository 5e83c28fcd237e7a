/*
 * Creates the vistrel/tmp folder under the user's cache home and returns its path, or nothing plus
 * an errno code and text. Levels are made from the top down, as mkdir creates only one at a time.
 * Asking for the path alone touches no disk.
 */
#include "media/export/PrivateTempFolder.h"

#include "media/SystemErrorText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

QString cacheHome()
{
    // A relative value is ignored like an unset one, giving ~/.cache.
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (!xdg.isEmpty() && xdg.startsWith('/'))
        return QFile::decodeName(xdg);
    return QDir::homePath() + QStringLiteral("/.cache");
}

bool fail(int code, int *errorCode, QString *errorText)
{
    if (errorCode)
        *errorCode = code;
    if (errorText)
        *errorText = systemErrorText(code);
    return false;
}

// One level: creates `path` with `mode` when missing, then insists on a real folder owned by us.
bool ensureOwnedFolder(const QString &path, mode_t mode, bool tighten, int *errorCode, QString *errorText)
{
    const QByteArray native = QFile::encodeName(path);
    // An existing entry passes here, so repeated calls work; the checks below judge it.
    if (::mkdir(native.constData(), mode) != 0 && errno != EEXIST)
        return fail(errno, errorCode, errorText);
    struct stat info {};
    // lstat does not follow links, so a link to a folder is refused with ENOTDIR.
    if (::lstat(native.constData(), &info) != 0)
        return fail(errno, errorCode, errorText);
    if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode))
        return fail(ENOTDIR, errorCode, errorText);
    if (info.st_uid != ::geteuid())
        return fail(EPERM, errorCode, errorText);
    // An existing 0755 folder becomes 0700 here.
    if (tighten && (info.st_mode & 07777) != mode && ::chmod(native.constData(), mode) != 0)
        return fail(errno, errorCode, errorText);
    return true;
}

} // namespace

QString PrivateTempFolder::path() { return cacheHome() + QStringLiteral("/vistrel/tmp"); }

std::optional<QString> PrivateTempFolder::ensure(int *errorCode, QString *errorText)
{
    const QString cache = cacheHome();
    if (!QDir().mkpath(cache)) {
        // errno may be 0 here, which would report failure as success.
        fail(errno ? errno : EACCES, errorCode, errorText);
        return std::nullopt;
    }
    const QString app = cache + QStringLiteral("/vistrel");
    // An existing folder keeps its mode at this level; only tmp is tightened.
    if (!ensureOwnedFolder(app, 0700, false, errorCode, errorText))
        return std::nullopt;
    const QString tmp = path();
    if (!ensureOwnedFolder(tmp, 0700, true, errorCode, errorText))
        return std::nullopt;
    return tmp;
}

} // namespace vistrel
