#include "LibexecProgram.h"
#include "cli/front/Invocation.h"

#include <cstring>

int main(int argc, char **argv)
{
    using namespace vistrel;
    switch (cli::classify(argc, argv)) {
    case cli::Invocation::commandLine:
        if (const auto answered = cli::answerFromHelpTexts(argc, argv))
            return *answered;
        // The headers alone need neither Qt Gui nor the image libraries: a program of its own.
        return runLibexecProgram(std::strcmp(argv[1], "metadata") == 0 ? "vistrel-metadata" : "vistrel-cli", argv);
    case cli::Invocation::noDisplay: return cli::reportNoDisplay();
    case cli::Invocation::app: break;
    }
    return runLibexecProgram("vistrel-window", argv);
}
