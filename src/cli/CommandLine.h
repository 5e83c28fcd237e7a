#pragma once

#include <string>

namespace vistrel::cli {

// Exit statuses of the command line.
enum ExitStatus { exitDone = 0, exitExportFailed = 1, exitUsage = 2, exitUnreadablePhoto = 3 };

// Runs a command-line job (a tool subcommand, metadata, --help or --version).
int run(int argc, char **argv);

} // namespace vistrel::cli
