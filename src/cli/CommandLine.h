#pragma once

#include "cli/ExitStatus.h"

namespace vistrel::cli {

// Runs a command-line job (a tool subcommand, metadata, --help or --version).
int run(int argc, char **argv);

} // namespace vistrel::cli
