// Preloaded into a child process (LD_PRELOAD) to kill it at a chosen file-system call, the same
// one on every run: the calls that change files under KILL_AT_CALL_UNDER (write, pwrite, ftruncate,
// fsync, fdatasync, close, rename, link, unlink, mkdir, rmdir and their *at forms) are counted, and
// the KILL_AT_CALL_Nth of them is where the process dies by SIGKILL. A write that is chosen is cut
// in half first, as a kill that lands in the middle of a large write leaves it. Without
// KILL_AT_CALL_N the calls are only counted. At exit the count is written to KILL_AT_CALL_COUNT
// when that names a file, so a harness knows how many points a run has.
//
// Built without the sanitizers: it is loaded before their runtime and must not need it.
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<long> calls{0};

const char *under()
{
    static const char *folder = std::getenv("KILL_AT_CALL_UNDER");
    return folder;
}

long killAt()
{
    static const long n = [] {
        const char *text = std::getenv("KILL_AT_CALL_N");
        return text ? std::atol(text) : 0L;
    }();
    return n;
}

bool isUnder(const char *path)
{
    const char *folder = under();
    if (!folder || !path)
        return false;
    const size_t length = std::strlen(folder);
    return std::strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// The path a descriptor stands for, "" when unknown.
bool fdPath(int fd, char *path, size_t size)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t got = ::readlink(link, path, size - 1);
    if (got <= 0)
        return false;
    path[got] = '\0';
    return true;
}

bool fdIsUnder(int fd)
{
    char path[PATH_MAX];
    return under() && fdPath(fd, path, sizeof path) && isUnder(path);
}

// A path given relative to a folder descriptor (or the working folder), made absolute.
bool atIsUnder(int dirfd, const char *path)
{
    if (!under() || !path)
        return false;
    if (path[0] == '/')
        return isUnder(path);
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (!::getcwd(base, sizeof base))
            return false;
    } else if (!fdPath(dirfd, base, sizeof base)) {
        return false;
    }
    char full[PATH_MAX * 2];
    std::snprintf(full, sizeof full, "%s/%s", base, path);
    return isUnder(full);
}

// Counts a call; true when this is the one to die at.
bool countAndChoose()
{
    const long n = ++calls;
    return killAt() > 0 && n == killAt();
}

[[noreturn]] void die()
{
    ::raise(SIGKILL);
    std::abort();
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

struct CountAtExit {
    ~CountAtExit()
    {
        const char *file = std::getenv("KILL_AT_CALL_COUNT");
        if (!file)
            return;
        if (FILE *out = std::fopen(file, "w")) {
            std::fprintf(out, "%ld\n", calls.load());
            std::fclose(out);
        }
    }
} countAtExit;

} // namespace

extern "C" {

ssize_t write(int fd, const void *buffer, size_t count)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fdIsUnder(fd) && countAndChoose()) {
        if (count > 1)
            real(fd, buffer, count / 2);
        die();
    }
    return real(fd, buffer, count);
}

ssize_t writev(int fd, const struct iovec *vector, int count)
{
    static auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    if (fdIsUnder(fd) && countAndChoose()) {
        if (count > 0 && vector[0].iov_len > 1)
            ::write(fd, vector[0].iov_base, vector[0].iov_len / 2);
        die();
    }
    return real(fd, vector, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    if (fdIsUnder(fd) && countAndChoose()) {
        if (count > 1)
            real(fd, buffer, count / 2, offset);
        die();
    }
    return real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    static auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    if (fdIsUnder(fd) && countAndChoose()) {
        if (count > 1)
            real(fd, buffer, count / 2, offset);
        die();
    }
    return real(fd, buffer, count, offset);
}

#define KILL_AT_FD_CALL(name, type)                                                                                    \
    int name(int fd, type argument)                                                                                    \
    {                                                                                                                  \
        static auto real = next<int (*)(int, type)>(#name);                                                            \
        if (fdIsUnder(fd) && countAndChoose())                                                                         \
            die();                                                                                                     \
        return real(fd, argument);                                                                                     \
    }

KILL_AT_FD_CALL(ftruncate, off_t)
KILL_AT_FD_CALL(ftruncate64, off64_t)

int fsync(int fd)
{
    static auto real = next<int (*)(int)>("fsync");
    if (fdIsUnder(fd) && countAndChoose())
        die();
    return real(fd);
}

int fdatasync(int fd)
{
    static auto real = next<int (*)(int)>("fdatasync");
    if (fdIsUnder(fd) && countAndChoose())
        die();
    return real(fd);
}

int close(int fd)
{
    static auto real = next<int (*)(int)>("close");
    if (fdIsUnder(fd) && countAndChoose())
        die();
    return real(fd);
}

int rename(const char *from, const char *to)
{
    static auto real = next<int (*)(const char *, const char *)>("rename");
    if ((atIsUnder(AT_FDCWD, from) || atIsUnder(AT_FDCWD, to)) && countAndChoose())
        die();
    return real(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    static auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    if ((atIsUnder(fromFolder, from) || atIsUnder(toFolder, to)) && countAndChoose())
        die();
    return real(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    static auto real = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if ((atIsUnder(fromFolder, from) || atIsUnder(toFolder, to)) && countAndChoose())
        die();
    return real(fromFolder, from, toFolder, to, flags);
}

int link(const char *from, const char *to)
{
    static auto real = next<int (*)(const char *, const char *)>("link");
    if (atIsUnder(AT_FDCWD, to) && countAndChoose())
        die();
    return real(from, to);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    static auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (atIsUnder(toFolder, to) && countAndChoose())
        die();
    return real(fromFolder, from, toFolder, to, flags);
}

int unlink(const char *path)
{
    static auto real = next<int (*)(const char *)>("unlink");
    if (atIsUnder(AT_FDCWD, path) && countAndChoose())
        die();
    return real(path);
}

int unlinkat(int folder, const char *path, int flags)
{
    static auto real = next<int (*)(int, const char *, int)>("unlinkat");
    if (atIsUnder(folder, path) && countAndChoose())
        die();
    return real(folder, path, flags);
}

int mkdir(const char *path, mode_t mode)
{
    static auto real = next<int (*)(const char *, mode_t)>("mkdir");
    if (atIsUnder(AT_FDCWD, path) && countAndChoose())
        die();
    return real(path, mode);
}

int rmdir(const char *path)
{
    static auto real = next<int (*)(const char *)>("rmdir");
    if (atIsUnder(AT_FDCWD, path) && countAndChoose())
        die();
    return real(path);
}

} // extern "C"
