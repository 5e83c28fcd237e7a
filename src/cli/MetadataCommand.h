#pragma once

#include <string>
#include <vector>

namespace vistrel::cli {

// `vistrel metadata`: gets the arguments after the command's name, as the system gave their
// bytes, and returns the exit status. Free of Qt, so that the module it runs in loads none.
int runMetadataCommand(const std::vector<std::string> &arguments);

} // namespace vistrel::cli
