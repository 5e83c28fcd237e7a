#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

namespace vistrel::cli {

// One subcommand of a program: the function that runs it with the arguments after its name, and
// the application it runs in (a QCoreApplication when none is given).
struct Command {
    int (*run)(const QStringList &arguments) = nullptr;
    std::unique_ptr<QCoreApplication> (*application)(int &argc, char **argv) = nullptr;
};
using CommandTable = std::map<std::string, Command>;

// Whether the arguments (before a "--") ask for the libraries' own messages.
bool verboseRequested(int argc, char **argv);

// Starts the application of the command named by the first argument and runs it; answers --help,
// --version and an unknown command as `vistrel` does. Returns the exit status.
int runCommand(int argc, char **argv, const CommandTable &commands);

} // namespace vistrel::cli
