#include "LibexecProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vistrel {

int runLibexecProgram(const char *name, char **argv)
{
    // Found from where this program really is (not from PATH or the environment), so that the
    // program started is always the one installed with it.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "vistrel: cannot find where the program is installed: %s\n", error.message().c_str());
        return 1;
    }
    const std::filesystem::path program = self.parent_path().parent_path() / "libexec" / "vistrel" / name;
    execv(program.c_str(), argv);
    std::fprintf(stderr, "vistrel: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}

} // namespace vistrel
