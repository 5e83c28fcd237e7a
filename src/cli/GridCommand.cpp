#include "cli/CommandLine.h"
#include "cli/Commands.h"

#include <iostream>

namespace vistrel::cli {

int runGridCommand(const QStringList &)
{
    std::cerr << "vistrel: the grid command is not available in this build" << std::endl;
    return exitUsage;
}

} // namespace vistrel::cli
