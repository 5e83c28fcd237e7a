/*
 * Holds one process-wide optional value in a function-local static, empty until it is set and
 * emptied again by setting std::nullopt.
 */
#include "cli/OptionsCheck.h"

namespace vistrel::cli {

namespace {

std::optional<OptionsCheck> &currentOptionsCheck()
{
    static std::optional<OptionsCheck> check;
    return check;
}

} // namespace

void setOptionsCheck(std::optional<OptionsCheck> check) { currentOptionsCheck() = std::move(check); }

const std::optional<OptionsCheck> &optionsCheck() { return currentOptionsCheck(); }

} // namespace vistrel::cli
