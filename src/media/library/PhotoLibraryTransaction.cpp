#include "media/library/PhotoLibraryTransaction.h"

#include "media/AtomicFile.h"
#include "media/SystemErrorText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

PhotoLibraryTransaction::Result failed(int code)
{
    PhotoLibraryTransaction::Result result;
    result.errorCode = code;
    result.errorText = systemErrorText(code);
    return result;
}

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
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0)
        return errno;
    struct stat info {};
    if (::fstat(in, &info) != 0) {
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
    if (!code && ::fsync(out) != 0)
        code = errno;
    if (::close(out) != 0 && !code)
        code = errno;
    ::close(in);
    return code;
}

// The staged copies are "0", "1", ... in list order; the journal lists their new names, one a line.
const QString journalName = QStringLiteral("journal");

QString stagedCopy(const QString &staging, int i) { return staging + QLatin1Char('/') + QString::number(i); }

bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool sameFile(const QString &one, const QString &other)
{
    struct stat a {
    }, b{};
    return ::lstat(QFile::encodeName(one).constData(), &a) == 0 &&
           ::lstat(QFile::encodeName(other).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The journal goes first: without it nothing staged is ever placed by a later recovery.
void removeStaging(const QString &staging)
{
    const QByteArray folder = QFile::encodeName(staging);
    ::unlink(QFile::encodeName(staging + QLatin1Char('/') + journalName).constData());
    ::nftw(folder.constData(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

// Moves the staged copies to new names in the library, stamped with `from` or the first
// millisecond after it that no name of the set is taken in. Each attempt's names are journalled
// before the first move.
PhotoLibraryTransaction::Result placeSet(const QString &library, const QString &staging, const QStringList &suffixes,
                                         QDateTime from)
{
    const int count = int(suffixes.size());
    for (int attempt = 0; attempt < 1000; ++attempt, from = from.addMSecs(1)) {
        const QString stamp = from.toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(PhotoLibraryTransaction::photoName(stamp, i + 1, count, suffixes.at(i)));
        // A name already taken (another save in the same millisecond, or a file the user made)
        // moves the whole set to the next stamp, so the set stays together and in order.
        bool taken = false;
        for (const QString &name : std::as_const(names))
            taken = taken || exists(library + QLatin1Char('/') + name);
        if (taken)
            continue;
        const AtomicWriteResult journal =
            writeFileAtomically(staging + QLatin1Char('/') + journalName, names.join(QLatin1Char('\n')).toUtf8());
        if (!journal.ok())
            return failed(journal.errorCode ? journal.errorCode : EIO);

        PhotoLibraryTransaction::Result result;
        int code = 0;
        for (int i = 0; i < count && code == 0; ++i) {
            const QString target = library + QLatin1Char('/') + names.at(i);
            code = renameNoReplace(stagedCopy(staging, i), target);
            if (code == 0)
                result.added.append(target);
        }
        if (code == 0) {
            syncFolder(library);
            ::unlink(QFile::encodeName(staging + QLatin1Char('/') + journalName).constData());
            result.success = true;
            return result;
        }
        // Take back what was placed; the staged copies move back for the next attempt.
        for (int i = 0; i < result.added.size(); ++i) {
            if (renameNoReplace(result.added.at(i), stagedCopy(staging, i)) != 0)
                ::unlink(QFile::encodeName(result.added.at(i)).constData());
        }
        if (code != EEXIST)
            return failed(code);
        for (int i = 0; i < count; ++i) {
            if (!exists(stagedCopy(staging, i)))
                return failed(EIO);
        }
    }
    return failed(EEXIST);
}

// Completes a set whose journal was written: what is still staged moves to its journalled name.
// Should a name have been taken meanwhile, the set is taken back and placed under a new stamp.
void completeSet(const QString &library, const QString &staging, const QStringList &names)
{
    int code = 0;
    for (int i = 0; i < names.size() && code == 0; ++i) {
        const QString staged = stagedCopy(staging, i);
        const QString target = library + QLatin1Char('/') + names.at(i);
        if (!exists(staged))
            continue; // placed before the kill
        if (sameFile(staged, target))
            code = ::unlink(QFile::encodeName(staged).constData()) == 0 ? 0 : errno;
        else
            code = renameNoReplace(staged, target);
    }
    if (code == 0) {
        syncFolder(library);
        return;
    }
    QStringList suffixes;
    for (int i = 0; i < names.size(); ++i) {
        const QString staged = stagedCopy(staging, i);
        const QString target = library + QLatin1Char('/') + names.at(i);
        if (!exists(staged) && renameNoReplace(target, staged) != 0)
            return; // cannot be taken back whole: leave what is placed
        suffixes.append(QFileInfo(names.at(i)).suffix());
    }
    placeSet(library, staging, suffixes, QDateTime::currentDateTime());
}

// The journalled names, when every line is a plain photo name.
std::optional<QStringList> readJournal(const QString &staging)
{
    QFile file(staging + QLatin1Char('/') + journalName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList names = QString::fromUtf8(file.read(1 << 20)).split(QLatin1Char('\n'));
    for (const QString &name : names) {
        if (!name.startsWith(QStringLiteral("Vistrel_")) || name.contains(QLatin1Char('/')))
            return std::nullopt;
    }
    return names;
}

// Holds a staging folder for the life of a save; a recovery leaves a held folder alone. The lock
// goes with the process, however it ends.
class StagingLock {
public:
    explicit StagingLock(const QString &staging)
        : m_fd(::open(QFile::encodeName(staging).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~StagingLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StagingLock(const StagingLock &) = delete;
    StagingLock &operator=(const StagingLock &) = delete;
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

} // namespace

void PhotoLibraryTransaction::recover(const QString &libraryFolder)
{
    const QStringList folders =
        QDir(libraryFolder)
            .entryList({QStringLiteral(".vistrel-staging-*")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : folders) {
        const QString staging = libraryFolder + QLatin1Char('/') + name;
        const StagingLock lock(staging);
        if (!lock.held())
            continue;
        if (const auto names = readJournal(staging))
            completeSet(libraryFolder, staging, *names);
        removeStaging(staging);
    }
}

QString PhotoLibraryTransaction::photoName(const QString &stamp, int position, int count, const QString &suffix)
{
    const int width = std::max(3, int(QString::number(count).size()));
    return QStringLiteral("Vistrel_") + stamp + QLatin1Char('_') +
           QStringLiteral("%1").arg(position, width, 10, QLatin1Char('0')) + QLatin1Char('.') + suffix;
}

PhotoLibraryTransaction::Result PhotoLibraryTransaction::add(const QList<QUrl> &files, const QDateTime &now) const
{
    recover(m_library);
    QByteArray staging = QFile::encodeName(m_library + QStringLiteral("/.vistrel-staging-XXXXXX"));
    if (!::mkdtemp(staging.data()))
        return failed(errno);
    const QString stagingFolder = QFile::decodeName(staging);
    const StagingLock lock(stagingFolder);
    struct StagingCleanup {
        QString folder;
        ~StagingCleanup() { removeStaging(folder); }
    } cleanup{stagingFolder};

    QStringList suffixes;
    for (int i = 0; i < files.size(); ++i) {
        if (!files.at(i).isLocalFile())
            return failed(EINVAL);
        if (const int code = copyFile(files.at(i).toLocalFile(), stagedCopy(stagingFolder, i)))
            return failed(code);
        const QString suffix = QFileInfo(files.at(i).toLocalFile()).suffix().toLower();
        suffixes.append(suffix.isEmpty() ? QStringLiteral("jpg") : suffix);
    }
    return placeSet(m_library, stagingFolder, suffixes, now);
}

} // namespace vistrel
