/*
 * Chooses names for output folders and files, and moves a finished set of staged files into its
 * folder. placeFiles gives each staged file a temporary name beside its target through linkOrCopy,
 * then renames it over the target, so a reader never meets a half-written file under a final name.
 * When a step fails, it removes the names it has placed and the folder if it made it. Numbered
 * files left from an earlier run go only after the whole new set is in place. The naming rule in
 * numberedFileName and the pattern in isOwnOutputName depend on each other and have to change
 * together.
 */
#include "cli/OutputFolders.h"

#include "media/AtomicFile.h"
#include "media/FileNameBytes.h"
#include "media/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel::cli {

namespace {

// The bytes live in a temporary, so constData() is used within the same expression as the system
// call.
QByteArray native(const QString &path) { return fileNameBytes(path); }

// lstat does not follow links, so a symbolic link whose target is gone still counts as a taken
// name.
bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

// ".jpg" has an empty base name and "...jpg" has "..", which would mean the parent folder; both
// become "photo". Only the last suffix goes: "trip.day1.jpg" gives "trip.day1".
QString stemOf(const QString &photo)
{
    QString stem = printableFileName(QFileInfo(photo).completeBaseName());
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        stem = QStringLiteral("photo");
    return stem;
}

// Syncs a file's bytes to the disk. Returns 0 or an errno value.
int syncFile(const QString &path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // errno is saved before close, which may change it.
    const int code = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}

// Gives the file a second name without replacing anything, its bytes on the disk before the name
// is: a hard link where the file system allows one, a copy otherwise. The copy is written into an
// unnamed file of the folder that is named only once whole, so a process killed while it copies
// leaves no half-written file (file systems without unnamed files get a named one at once).
int linkOrCopy(const QString &from, const QString &to)
{
    // After a link both names share one set of bytes, so syncing the new name syncs the staged
    // file's content. If that fails, the new name is taken away again.
    if (::link(native(from).constData(), native(to).constData()) == 0) {
        const int code = syncFile(to);
        if (code != 0)
            ::unlink(native(to).constData());
        return code;
    }
    // A taken name is reported as it is; other link errors, such as a folder on another file
    // system, lead to the copy.
    if (errno == EEXIST)
        return EEXIST;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return EIO;
    // The unnamed file is opened in the target's own folder because a hard link cannot cross file
    // systems.
    int fd = ::open(native(QFileInfo(to).absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    const bool unnamed = fd >= 0;
    if (!unnamed)
        fd = ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    // The code arrives by value, so close and unlink cannot overwrite the errno being reported. An
    // unnamed file disappears when its descriptor closes; a named one has to be unlinked.
    const auto fail = [&](int code) {
        ::close(fd);
        if (!unnamed)
            ::unlink(native(to).constData());
        return code;
    };
    const QByteArray bytes = source.readAll();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // An interrupted write is tried again, and a short one goes on from where it stopped: with
        // 4 of 10 bytes written, the next call gets the remaining 6. A write of 0 bytes ends as
        // EIO, so the loop cannot spin.
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return fail(wrote < 0 ? errno : EIO);
        done += wrote;
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    if (unnamed) {
        // The entry under /proc/self/fd is a symbolic link to the open file; AT_SYMLINK_FOLLOW
        // makes linkat name the file itself and not that entry.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, native(to).constData(), AT_SYMLINK_FOLLOW) != 0)
            return fail(errno);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(native(to).constData());
        return code;
    }
    return 0;
}

// Clears what an earlier, longer run left: with three files kept, numbers 4 and up of the same
// prefix go. Symbolic links are removed themselves, not their targets, and folders or devices
// stay.
void removeOthers(const QString &folder, const QString &prefix, const std::set<QString> &keep)
{
    const QByteArray path = native(folder);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!isOwnOutputName(name, prefix) || keep.count(name))
            continue;
        const QString file = QDir(folder).filePath(name);
        struct stat info {};
        if (::lstat(native(file).constData(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
            ::unlink(native(file).constData());
    }
    (void)path;
}

} // namespace

// Pads the number to the digits of the count, so that names sort in order: position 3 of 12 gives
// "-03.jpg", position 3 of 9 gives "-3.jpg".
QString numberedFileName(const QString &prefix, int position, int count)
{
    const int width = count >= 10 ? int(QString::number(count).size()) : 1;
    return QStringLiteral("%1-%2.jpg").arg(prefix).arg(position, width, 10, QLatin1Char('0'));
}

// The first group is greedy and gives up only the last number: "a-1-2.jpg" belongs to the prefix
// "a-1", not to "a". Leftover part files match as well.
bool isOwnOutputName(const QString &name, const QString &prefix)
{
    static const QRegularExpression numbered(QStringLiteral("^(.+)-[0-9]+\\.jpg(\\.vistrel-part)?$"));
    const auto match = numbered.match(name);
    return match.hasMatch() && match.captured(1) == prefix;
}

// Keeps the names distinct within one run, in the order of the photos: stems x, x-2 and x give
// "x", "x-2" and "x-3".
QStringList photoFolderNames(const QStringList &photos)
{
    QStringList names;
    std::set<QString> used;
    for (const QString &photo : photos) {
        const QString stem = stemOf(photo);
        QString name = stem;
        for (int n = 2; used.count(name); ++n)
            name = stem + QLatin1Char('-') + QString::number(n);
        used.insert(name);
        names.append(name);
    }
    return names;
}

// The name is free only at the moment of the check, as nothing is created here. taken holds paths
// already promised but not yet on the disk, and they are compared as text.
QString newPhotoFolder(const QString &parent, const QString &photo, const QString &tool, const QStringList &taken)
{
    const QString base = stemOf(photo) + QLatin1Char('-') + tool;
    QString name = base;
    for (int n = 2;; ++n) {
        QString path = parent.isEmpty() ? name : QDir(parent).filePath(name);
        if (!taken.contains(path) && !exists(path))
            return path;
        name = base + QLatin1Char('-') + QString::number(n);
    }
}

QString plainSystemError(int code)
{
    QString text = systemErrorText(code);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// With fresh set, the folder must not exist yet: mkdir then fails on one made in the meantime
// instead of mixing files into it, and the parent folder has to be there already.
bool placeFiles(const QList<PlacedFile> &staged, const QString &folder, const QString &prefix, bool fresh,
                QList<PlacedFile> &placed, QString &error)
{
    const QString shown = printableFileName(folder);
    bool made = false;
    if (fresh || !exists(folder)) {
        if (!fresh && !QDir().mkpath(QFileInfo(folder).absolutePath())) {
            error = QStringLiteral("cannot make the folder %1").arg(printableFileName(QFileInfo(folder).path()));
            return false;
        }
        if (::mkdir(native(folder).constData(), 0777) != 0) {
            error = QStringLiteral("cannot make the folder %1: %2").arg(shown, plainSystemError(errno));
            return false;
        }
        made = true;
    } else if (!QFileInfo(folder).isDir()) {
        error = QStringLiteral("%1 is not a folder").arg(shown);
        return false;
    }

    placed.clear();
    std::set<QString> names;
    const auto undo = [&] {
        for (const PlacedFile &file : placed)
            ::unlink(native(file.path).constData());
        placed.clear();
        if (made)
            ::rmdir(native(folder).constData());
    };
    for (qsizetype i = 0; i < staged.size(); ++i) {
        const QString name = numberedFileName(prefix, int(i + 1), int(staged.size()));
        const QString target = QDir(folder).filePath(name);
        // The part file sits in the same folder, so the rename replaces the target in one step.
        // One left by an interrupted run is unlinked first, or linkOrCopy would stop with EEXIST.
        const QString part = target + QStringLiteral(".vistrel-part");
        ::unlink(native(part).constData());
        int code = linkOrCopy(staged[i].path, part);
        if (code == 0 && ::rename(native(part).constData(), native(target).constData()) != 0) {
            code = errno;
            ::unlink(native(part).constData());
        }
        if (code != 0) {
            error = QStringLiteral("cannot write %1: %2").arg(printableFileName(target), plainSystemError(code));
            undo();
            return false;
        }
        placed.append({target, staged[i].size});
        names.insert(name);
    }
    // A folder made by this call holds no earlier output, so there is nothing to clear.
    if (!made)
        removeOthers(folder, prefix, names);
    syncFolder(folder);
    return true;
}

} // namespace vistrel::cli
