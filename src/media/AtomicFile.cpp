/*
 * Writes a file under a hidden temporary name beside its destination and renames it into place
 * once its bytes are synced. The writer goes through open, append or overwrite, then commit; the
 * descriptor, the byte counts and the first error are shared by these steps. A write error is kept
 * in m_error, which blocks later writes until commit reports it and removes the temporary file.
 */
#include "media/AtomicFile.h"

#include "media/SystemErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vistrel {
namespace {

AtomicWriteResult failure(AtomicWriteResult::Stage stage, int code) { return {stage, code, systemErrorText(code)}; }

// How many bytes written start their write-back to the disk.
constexpr qint64 writebackEvery = 4 << 20;

// Writes all of it, at `offset` or, for -1, where the file is: 0, or an errno value.
int writeWhole(int fd, const char *data, qsizetype size, qint64 offset)
{
    while (size > 0) {
        // write() and pwrite() may take only part of the data, so the loop goes on from the first
        // byte not taken. A result of 0 sets no errno and is reported as EIO.
        const ssize_t written =
            offset < 0 ? ::write(fd, data, size_t(size)) : ::pwrite(fd, data, size_t(size), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= written;
        if (offset >= 0)
            offset += written;
    }
    return 0;
}

} // namespace

int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Other errors, such as EEXIST, are final. In the fallback both names refer to the file
    // between link() and unlink().
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without RENAME_NOREPLACE: link() refuses an existing name just the same.
    if (::link(source.constData(), target.constData()) != 0)
        return errno;
    ::unlink(source.constData());
    return 0;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

AtomicFileWriter::~AtomicFileWriter() { abandon(); }

void AtomicFileWriter::abandon()
{
    // m_fd is -1 before open and after commit has closed the file, so the destructor then leaves
    // the disk alone.
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::unlink(m_temporary.constData());
    m_fd = -1;
}

AtomicWriteResult AtomicFileWriter::open(const QString &path)
{
    abandon();
    const QFileInfo target(path);
    m_path = path;
    m_error = 0;
    m_written = m_writebackFrom = 0;
    m_temporary =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // mkostemp writes the chosen name over the X's in m_temporary, which commit and abandon later
    // use. The file starts with owner-only permissions, hence the fchmod.
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        return failure(AtomicWriteResult::Stage::create, errno);
    ::fchmod(m_fd, 0644);
    return {};
}

bool AtomicFileWriter::append(const char *data, qsizetype size)
{
    if (m_fd < 0 || m_error != 0)
        return false;
    if ((m_error = writeWhole(m_fd, data, size, -1)) != 0)
        return false;
    // With two appends of 3 MiB, the first stays below the 4 MiB step; the second makes 6 MiB,
    // starts write-back for all of it and moves m_writebackFrom there.
    m_written += size;
    // The disk starts on what is written while the rest is still being made, so that the sync in
    // commit() waits for the last piece only.
    if (m_written - m_writebackFrom >= writebackEvery) {
        ::sync_file_range(m_fd, m_writebackFrom, m_written - m_writebackFrom, SYNC_FILE_RANGE_WRITE);
        m_writebackFrom = m_written;
    }
    return true;
}

bool AtomicFileWriter::overwrite(qint64 offset, const char *data, qsizetype size)
{
    if (m_fd < 0 || m_error != 0 || offset < 0 || offset + size > m_written)
        return false;
    // pwrite leaves the file position alone, so the next append still lands at the end; m_written
    // stays the same.
    return (m_error = writeWhole(m_fd, data, size, offset)) == 0;
}

AtomicWriteResult AtomicFileWriter::commit(bool noReplace)
{
    if (m_fd < 0)
        return failure(AtomicWriteResult::Stage::create, EBADF);
    if (m_error == 0 && ::fsync(m_fd) != 0)
        m_error = errno;
    if (m_error != 0) {
        const int code = m_error;
        abandon();
        return failure(AtomicWriteResult::Stage::write, code);
    }
    const int closed = ::close(m_fd);
    // Cleared before the result is checked: the descriptor must not be closed again by the
    // destructor.
    m_fd = -1;
    if (closed != 0) {
        // Taken before unlink, which may change errno.
        const int code = errno;
        ::unlink(m_temporary.constData());
        return failure(AtomicWriteResult::Stage::write, code);
    }
    const int renamed =
        noReplace ? renameNoReplace(QFile::decodeName(m_temporary), m_path)
                  : (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) == 0 ? 0 : errno);
    if (renamed != 0) {
        ::unlink(m_temporary.constData());
        return failure(AtomicWriteResult::Stage::write, renamed);
    }
    // Comes after the rename, so that the new name itself reaches the disk.
    syncFolder(QFileInfo(m_path).absolutePath());
    return {};
}

AtomicWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, bool noReplace)
{
    AtomicFileWriter writer;
    if (AtomicWriteResult opened = writer.open(path); !opened.ok())
        return opened;
    // The result can be ignored: commit returns a failed append's error.
    writer.append(bytes.constData(), bytes.size());
    return writer.commit(noReplace);
}

} // namespace vistrel
