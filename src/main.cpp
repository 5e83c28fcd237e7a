#include "app/AppRunner.h"
#include "cli/CommandLine.h"

int main(int argc, char **argv)
{
    using namespace vistrel;
    switch (cli::classify(argc, argv)) {
    case cli::Invocation::commandLine: return cli::run(argc, argv);
    case cli::Invocation::noDisplay: return cli::reportNoDisplay();
    case cli::Invocation::app: break;
    }
    return app::runApp(argc, argv);
}
