#pragma once

#include <string>

namespace vistrel::cli {

enum class Invocation { app, commandLine, noDisplay };

// Exit statuses of the command line.
enum ExitStatus { exitDone = 0, exitExportFailed = 1, exitUsage = 2, exitUnreadablePhoto = 3 };

// Decides whether the arguments ask for the window or for a command-line job.
Invocation classify(int argc, char **argv);

// Runs a command-line job (a tool subcommand, metadata, --help or --version).
int run(int argc, char **argv);

// Says there is no display and prints the usage; returns the exit status.
int reportNoDisplay();

std::string usageText();

} // namespace vistrel::cli
