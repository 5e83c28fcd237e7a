// Fuzzing target: the command line's parsing. The input is the argument list, the arguments
// separated by NUL bytes, the first naming the command. Each tool's real options are parsed and
// checked, and its files planned for a few photo shapes, but nothing is read or written: the
// commands stop after their checks (setOptionsCheck).
#include "FuzzSupport.h"

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/MetadataCommand.h"
#include "cli/ToolCommand.h"
#include "cli/front/Invocation.h"
#include "cli/help/HelpTexts.h"
#include "media/FileNameBytes.h"

#include <iostream>
#include <map>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vistrel;
    using namespace vistrel::cli;
    fuzz::startQt();
    // The usage errors and help texts go to a buffer, emptied on every run.
    static std::ostringstream sink;
    static const bool started = [] {
        std::cout.rdbuf(sink.rdbuf());
        std::cerr.rdbuf(sink.rdbuf());
        setOptionsCheck(OptionsCheck{{{4000, 3000}, {3000, 4000}, {1, 1}, {2, 100000}, {17320, 14434}}});
        return true;
    }();
    (void)started;
    sink.str({});

    std::vector<std::string> words(1, "vistrel");
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(current);
            current.clear();
        } else {
            current.push_back(char(data[i]));
        }
    }
    words.push_back(current);
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    (void)classify(int(words.size()), argv.data());

    QStringList arguments;
    for (size_t i = 2; i < words.size(); ++i)
        arguments.append(fileNameFromBytes(QByteArray::fromStdString(words[i])));
    static const std::map<std::string, int (*)(const QStringList &)> commands{
        {"grid", runGridCommand},
        {"panorama", runPanoramaCommand},
        {"square", runSquareCommand},
        {"shotcard", runShotCardCommand},
    };
    const std::string &name = words[1];
    const auto command = commands.find(name);
    if (command != commands.end() || name == "metadata") {
        const int status = command != commands.end()
                               ? command->second(arguments)
                               : runMetadataCommand(std::vector<std::string>(words.begin() + 2, words.end()));
        if (status != exitDone && status != exitUsage)
            std::abort(); // nothing was read, so nothing can be unreadable or fail to export
    } else if (name == "help" && words.size() > 2) {
        if (const CommandHelp *help = findCommandHelp(words[2]))
            (void)commandHelpText(*help);
    }
    return 0;
}
