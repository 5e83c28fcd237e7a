#include "cli/CommandLine.h"
#include "cli/Commands.h"

#include <iostream>

namespace vistrel::cli {

int runMetadataCommand(const QStringList &)
{
    std::cerr << "vistrel: the metadata command is not available in this build" << std::endl;
    return exitUsage;
}

} // namespace vistrel::cli
