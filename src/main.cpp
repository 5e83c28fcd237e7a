#include "LibexecProgram.h"
#include "cli/front/Invocation.h"

int main(int argc, char **argv)
{
    using namespace vistrel;
    switch (cli::classify(argc, argv)) {
    case cli::Invocation::commandLine:
        if (const auto answered = cli::answerFromHelpTexts(argc, argv))
            return *answered;
        return runLibexecProgram("vistrel-cli", argv);
    case cli::Invocation::noDisplay: return cli::reportNoDisplay();
    case cli::Invocation::app: break;
    }
    return runLibexecProgram("vistrel-window", argv);
}
