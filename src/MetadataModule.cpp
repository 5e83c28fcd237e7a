#include "cli/CommandRunner.h"
#include "cli/Commands.h"

// `vistrel metadata`, started by `vistrel`: the photos' headers only, so Qt Core without Qt Gui.
int main(int argc, char **argv)
{
    using namespace vistrel::cli;
    static const CommandTable commands{{"metadata", {runMetadataCommand}}};
    return runCommand(argc, argv, commands);
}
