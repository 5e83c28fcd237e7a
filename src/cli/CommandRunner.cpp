/*
 * Takes a command line from raw arguments to an exit status: it sets up message filtering, builds
 * the application the command asks for, lets the help texts answer first, and then runs the
 * command found in the table.
 */
#include "cli/CommandRunner.h"

#include "cli/ExitStatus.h"
#include "cli/MessageFilter.h"
#include "cli/front/Invocation.h"
#include "core/shotcard/TextTrimming.h"
#include "media/FileNameBytes.h"

#include <cstring>
#include <iostream>

namespace vistrel::cli {

bool verboseRequested(int argc, char **argv)
{
    // Stops at "--", so in "grid -- --verbose" the last word does not count as the option.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            return true;
    }
    return false;
}

int runCommand(int argc, char **argv, const CommandTable &commands)
{
    // Copied, because Qt may remove options it recognises from argc and argv when the application
    // is built.
    const std::string first = argc > 1 ? argv[1] : "";
    // Before the application starts: it has warnings of its own (XDG_RUNTIME_DIR).
    installMessageFilter(verboseRequested(argc, argv));

    const auto it = commands.find(first);
    // Held until the function returns, so the application outlives the command's run.
    const std::unique_ptr<QCoreApplication> application = it != commands.end() && it->second.application
                                                              ? it->second.application(argc, argv)
                                                              : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));

    // From the bytes rather than QCoreApplication::arguments(), which loses a file name's bytes
    // that are not UTF-8.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(fileNameFromBytes(QByteArray(argv[i])));
    if (const auto answered = answerFromHelpTexts(argc, argv))
        return *answered;
    if (it == commands.end()) {
        std::cerr << "vistrel: unknown command '" << printableBytes(first) << "'\n\n" << usageText();
        return exitUsage;
    }
    // The command's name is dropped; the command receives only what follows it.
    arguments.removeFirst();
    return it->second.run(arguments);
}

} // namespace vistrel::cli
