#pragma once

#include <optional>
#include <string>

// What `vistrel` decides before it loads any Qt library: whether the arguments ask for the window
// or for a command-line job, and the answers that need nothing more than the help texts.
namespace vistrel::cli {

enum class Invocation { app, commandLine, noDisplay };

// Decides whether the arguments ask for the window or for a command-line job.
Invocation classify(int argc, char **argv);

// Says there is no display and prints the usage; returns the exit status.
int reportNoDisplay();

std::string usageText();

// --version, --help, `help [COMMAND]` and an unknown command: prints the answer and returns the
// exit status. None for the arguments of a job.
std::optional<int> answerFromHelpTexts(int argc, char **argv);

} // namespace vistrel::cli
