#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "cli/MessageFilter.h"
#include "cli/front/Invocation.h"
#include "cli/help/HelpTexts.h"
#include "core/tools/Tool.h"
#include "media/FileNameBytes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>

namespace vistrel::cli {

namespace {

struct Command {
    int (*run)(const QStringList &);
    bool drawsText; // needs a QGuiApplication (fonts); the others start faster on QCoreApplication
};

const std::map<std::string, Command> &commands()
{
    // A tool's command is named by the tool's analytics name.
    static const std::map<std::string, Command> table{
        {std::string(analyticsName(Tool::grid)), {runGridCommand, false}},
        {std::string(analyticsName(Tool::panorama)), {runPanoramaCommand, false}},
        {std::string(analyticsName(Tool::square)), {runSquareCommand, false}},
        {std::string(analyticsName(Tool::shotCard)), {runShotCardCommand, true}},
        {"metadata", {runMetadataCommand, false}},
    };
    return table;
}

} // namespace

int run(int argc, char **argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    bool verbose = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        verbose = verbose || std::strcmp(argv[i], "--verbose") == 0;
    // Before the application starts: it has warnings of its own (XDG_RUNTIME_DIR).
    installMessageFilter(verbose);

    const auto it = commands().find(first);
    std::unique_ptr<QCoreApplication> application;
    if (it != commands().end() && it->second.drawsText) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // text is drawn into images, never on screen
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VISTREL_VERSION));

    // From the bytes rather than QCoreApplication::arguments(), which loses a file name's bytes
    // that are not UTF-8.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(fileNameFromBytes(QByteArray(argv[i])));
    if (const auto answered = answerFromHelpTexts(argc, argv))
        return *answered;
    if (it == commands().end()) {
        std::cerr << "vistrel: unknown command '" << first << "'\n\n" << usageText();
        return exitUsage;
    }
    arguments.removeFirst();
    return it->second.run(arguments);
}

} // namespace vistrel::cli
