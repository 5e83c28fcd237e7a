#pragma once

#include <QStringList>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace vistrel::test {

// What a command run in this process printed, and its exit status.
struct CapturedOutput {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a command's function with standard output and error captured.
inline CapturedOutput runCapturingOutput(const std::function<int(const QStringList &)> &command,
                                         const QStringList &arguments)
{
    std::ostringstream out, err;
    auto *oldOut = std::cout.rdbuf(out.rdbuf());
    auto *oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = command(arguments);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

} // namespace vistrel::test
