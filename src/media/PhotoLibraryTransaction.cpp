/*
 * Adds a set of files to the library folder under names that share one time stamp. Each file is
 * first copied and synced into a hidden staging folder inside the library, then the copies are
 * renamed into place in order. When a name is taken, the files already placed go back to staging
 * and the whole set tries the next stamp. The staging folder is removed on every way out, and
 * errors travel as errno values until they become a failed result.
 */
#include "media/PhotoLibraryTransaction.h"

#include "media/AtomicFile.h"
#include "media/SystemErrorText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

// The result is built afresh, so a failure reports no added files.
PhotoLibraryTransaction::Result failed(int code)
{
    PhotoLibraryTransaction::Result result;
    result.errorCode = code;
    result.errorText = systemErrorText(code);
    return result;
}

// With FTW_DEPTH a folder arrives as FTW_DP after its contents, when rmdir can succeed. Returning
// 0 keeps the walk going even if one entry could not be removed.
int removeEntry(const char *path, const struct stat *, int type, struct FTW *)
{
    if (type == FTW_DP)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0;
}

// Copies a regular file (never a FIFO or device) and syncs the copy. Returns 0 or an errno value.
int copyFile(const QString &from, const QString &to)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the type is checked on
    // the open descriptor afterwards.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0)
        return errno;
    struct stat info {};
    if (::fstat(in, &info) != 0) {
        // Saved before close, which may overwrite errno.
        const int code = errno;
        ::close(in);
        return code;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(in);
        return EINVAL;
    }
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return code;
    }
    int code = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            code = errno;
            break;
        }
        if (got == 0)
            break;
        for (ssize_t done = 0; done < got;) {
            // A write may take fewer bytes than asked, so the loop continues from what is done. A
            // write of 0 bytes counts as EIO, or the loop would not end.
            const ssize_t put = ::write(out, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                code = put < 0 ? errno : EIO;
                break;
            }
            done += put;
        }
        if (code)
            break;
    }
    // The data must be on disk before the caller renames the copy, or a crash could leave a final
    // name with incomplete contents.
    if (!code && ::fsync(out) != 0)
        code = errno;
    if (::close(out) != 0 && !code)
        code = errno;
    ::close(in);
    return code;
}

} // namespace

// Pads the position to at least three digits, more for large sets, so names sort in order:
// position 7 of 12 gives 007, of 1500 gives 0007.
QString PhotoLibraryTransaction::photoName(const QString &stamp, int position, int count, const QString &suffix)
{
    const int width = std::max(3, int(QString::number(count).size()));
    return QStringLiteral("Vistrel_") + stamp + QLatin1Char('_') +
           QStringLiteral("%1").arg(position, width, 10, QLatin1Char('0')) + QLatin1Char('.') + suffix;
}

PhotoLibraryTransaction::Result PhotoLibraryTransaction::add(const QList<QUrl> &files, const QDateTime &now) const
{
    // Staging lies inside the library so that the later renames stay on one file system. mkdtemp
    // replaces the X's in this buffer, so the cleanup below must copy it afterwards.
    QByteArray staging = QFile::encodeName(m_library + QStringLiteral("/.vistrel-staging-XXXXXX"));
    if (!::mkdtemp(staging.data()))
        return failed(errno);
    const QString stagingFolder = QFile::decodeName(staging);
    struct StagingCleanup {
        QByteArray folder;
        ~StagingCleanup() { ::nftw(folder.constData(), removeEntry, 8, FTW_DEPTH | FTW_PHYS); }
    } cleanup{staging};

    QStringList staged;
    QStringList suffixes;
    for (int i = 0; i < files.size(); ++i) {
        if (!files.at(i).isLocalFile())
            return failed(EINVAL);
        const QString copy = stagingFolder + QLatin1Char('/') + QString::number(i);
        if (const int code = copyFile(files.at(i).toLocalFile(), copy))
            return failed(code);
        staged.append(copy);
        const QString suffix = QFileInfo(files.at(i).toLocalFile()).suffix().toLower();
        suffixes.append(suffix.isEmpty() ? QStringLiteral("jpg") : suffix);
    }

    // A name already taken (another save in the same millisecond, or a file the user made) moves the
    // whole set to the next stamp, so the set stays together and in order.
    QDateTime stampTime = now;
    // At most 1000 stamps, one millisecond apart. If photo 2 finds its name taken at 123 ms, photo
    // 1 goes back and both try 124 ms. An empty list succeeds on the first attempt with nothing
    // added.
    for (int attempt = 0; attempt < 1000; ++attempt, stampTime = stampTime.addMSecs(1)) {
        const QString stamp = stampTime.toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
        Result result;
        int code = 0;
        for (int i = 0; i < staged.size() && code == 0; ++i) {
            const QString target =
                m_library + QLatin1Char('/') + photoName(stamp, i + 1, int(staged.size()), suffixes.at(i));
            code = renameNoReplace(staged.at(i), target);
            if (code == 0)
                result.added.append(target);
        }
        if (code == 0) {
            syncFolder(m_library);
            result.success = true;
            return result;
        }
        // Take back what was placed; the staged copies move back for the next attempt.
        for (int i = 0; i < result.added.size(); ++i) {
            if (renameNoReplace(result.added.at(i), staged.at(i)) != 0)
                ::unlink(QFile::encodeName(result.added.at(i)).constData());
        }
        // Only a taken name is worth another stamp; other errors would not change with it.
        if (code != EEXIST)
            return failed(code);
        // A placed file that could not move back was deleted, so its staged copy is gone and the
        // set can no longer be completed.
        for (const QString &copy : std::as_const(staged)) {
            if (!QFileInfo::exists(copy))
                return failed(EIO);
        }
    }
    return failed(EEXIST);
}

} // namespace vistrel
