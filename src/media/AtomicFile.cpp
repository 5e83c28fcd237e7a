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

} // namespace

int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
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

AtomicWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, bool noReplace)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    QByteArray temporary =
        QFile::encodeName(folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(AtomicWriteResult::Stage::create, errno);
    ::fchmod(fd, 0644);

    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failure(AtomicWriteResult::Stage::write, code);
    };
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return abandon(written < 0 ? errno : EIO);
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.constData());
        return failure(AtomicWriteResult::Stage::write, code);
    }
    const int renamed = noReplace
                            ? renameNoReplace(QFile::decodeName(temporary), path)
                            : (::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0 ? 0 : errno);
    if (renamed != 0) {
        ::unlink(temporary.constData());
        return failure(AtomicWriteResult::Stage::write, renamed);
    }
    syncFolder(folder);
    return {};
}

} // namespace vistrel
