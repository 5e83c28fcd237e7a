// Times the window's cold start: from starting the program to the first frame it puts on screen
// (the scene graph's first swap, which Qt reports when its render-loop timing log is on). Each run
// is a new process; the program is closed (SIGTERM) once its first frame is in, before the next run.
// Prints the median, fastest and slowest over RUNS, after one warm-up (the libraries then come from
// the page cache, as after any earlier start).
//
//   vistrel_bench_first_frame [-n RUNS] PROGRAM [ARGUMENT...]
//
// Run it with a display (xvfb-run) and the settings the start should see (XDG_CONFIG_HOME with the
// introduction done, a private XDG_RUNTIME_DIR).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program with its standard error on a pipe and the render-loop timing log on; reads
// until the first line that reports a rendered frame. The seconds from the start, or none when the
// program ended first.
std::optional<double> firstFrame(char **command)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> environment;
    for (char **variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "QT_LOGGING_RULES=", 17) != 0)
            environment.emplace_back(*variable);
    }
    environment.emplace_back("QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true");
    std::vector<char *> environmentPointers;
    for (std::string &variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&child, command[0], &actions, nullptr, command, environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", command[0], std::strerror(spawned));
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::optional<double> seconds;
    std::string pending;
    char buffer[4096];
    while (!seconds) {
        const ssize_t count = read(pipeEnds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        pending.append(buffer, std::size_t(count));
        std::size_t end;
        while (!seconds && (end = pending.find('\n')) != std::string::npos) {
            if (pending.find("rendered") < end)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
            pending.erase(0, end + 1);
        }
    }
    kill(child, SIGTERM);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 10;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [-n RUNS] PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    if (!firstFrame(argv + first)) {
        std::fprintf(stderr, "the program reported no rendered frame (is a display there?)\n");
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto seconds = firstFrame(argv + first);
        if (!seconds) {
            std::fprintf(stderr, "run %d: the program ended before its first frame\n", run + 1);
            return 1;
        }
        times.push_back(*seconds);
    }
    std::sort(times.begin(), times.end());
    std::printf("start to first frame: median %.3f s, fastest %.3f s, slowest %.3f s (%d runs)\n",
                times[times.size() / 2], times.front(), times.back(), runs);
    return 0;
}
