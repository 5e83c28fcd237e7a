/*
 * Finds the parts installed beside the launcher and runs one of them, either by replacing this
 * process or by loading a shared object into it. Both ways resolve the path first, and return 1
 * after a message on standard error when that or the start fails.
 */
#include "LibexecProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace vistrel {

namespace {

// Found from where this program really is (not from PATH or the environment), so that what is
// started or opened is always what was installed with it.
std::optional<std::filesystem::path> libexecPath(const char *name)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "vistrel: cannot find where the program is installed: %s\n", error.message().c_str());
        return std::nullopt;
    }
    // The two parent steps drop the file name and its directory: /usr/bin/vistrel gives /usr,
    // hence /usr/libexec/vistrel/NAME.
    return self.parent_path().parent_path() / "libexec" / "vistrel" / name;
}

} // namespace

int runLibexecProgram(const char *name, char **argv)
{
    const auto program = libexecPath(name);
    if (!program)
        return 1;
    // Returns only on failure, so what follows is the error path.
    execv(program->c_str(), argv);
    std::fprintf(stderr, "vistrel: cannot start %s: %s\n", program->c_str(), std::strerror(errno));
    return 1;
}

int runLibexecModule(const char *name, const char *entry, int argc, char **argv)
{
    const auto module = libexecPath(name);
    if (!module)
        return 1;
    // RTLD_NOW binds undefined functions here, so a missing one fails the load, not the running
    // command.
    void *handle = dlopen(module->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "vistrel: cannot load %s\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char **);
    const auto run = reinterpret_cast<Entry>(dlsym(handle, entry));
    if (!run) {
        std::fprintf(stderr, "vistrel: %s has no %s\n", module->c_str(), entry);
        return 1;
    }
    return run(argc, argv);
}

} // namespace vistrel
