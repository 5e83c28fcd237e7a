#include "MetadataModule.h"

#include "cli/CommandRunner.h"
#include "cli/Commands.h"

extern "C" __attribute__((visibility("default"))) int vistrel_metadata_main(int argc, char **argv)
{
    using namespace vistrel::cli;
    static const CommandTable commands{{"metadata", {runMetadataCommand}}};
    return runCommand(argc, argv, commands);
}
