#include "MetadataModule.h"

#include "cli/ExitStatus.h"
#include "cli/MetadataCommand.h"
#include "cli/front/Invocation.h"

#include <algorithm>
#include <string>
#include <vector>

// The launcher opens this module only for `vistrel metadata ...`: argv[1] is "metadata".
extern "C" __attribute__((visibility("default"))) int vistrel_metadata_main(int argc, char **argv)
{
    using namespace vistrel::cli;
    if (const auto answered = answerFromHelpTexts(argc, argv))
        return *answered;
    return runMetadataCommand(std::vector<std::string>(argv + std::min(argc, 2), argv + argc));
}
