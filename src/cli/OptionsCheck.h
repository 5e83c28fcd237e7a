#pragma once

#include "core/geometry/Geometry.h"

#include <optional>
#include <vector>

namespace vistrel::cli {

// Checking the options alone: while set, ToolCommand::run() and the metadata command stop once
// the arguments are parsed and checked (the exit status says whether they were accepted), before
// any folder is listed, photo read or file written; a tool first plans its files for each of these
// upright photo sizes with the options given. The option parser's fuzzing target runs the real
// commands so.
struct OptionsCheck {
    std::vector<Size> photoSizes;
};
void setOptionsCheck(std::optional<OptionsCheck> check);
const std::optional<OptionsCheck> &optionsCheck();

} // namespace vistrel::cli
