#include "LibexecProgram.h"
#include "MetadataModule.h"
#include "cli/front/Invocation.h"

#include <cstring>

int main(int argc, char **argv)
{
    using namespace vistrel;
    switch (cli::classify(argc, argv)) {
    case cli::Invocation::commandLine:
        if (const auto answered = cli::answerFromHelpTexts(argc, argv))
            return *answered;
        // The headers alone need neither Qt Gui nor the image libraries: a module of their own,
        // run in this process.
        if (std::strcmp(argv[1], "metadata") == 0)
            return runLibexecModule("vistrel-metadata.so", VISTREL_METADATA_ENTRY, argc, argv);
        return runLibexecProgram("vistrel-cli", argv);
    case cli::Invocation::noDisplay: return cli::reportNoDisplay();
    case cli::Invocation::app: break;
    }
    return runLibexecProgram("vistrel-window", argv);
}
