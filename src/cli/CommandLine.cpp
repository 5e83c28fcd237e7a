#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "cli/MessageFilter.h"
#include "cli/help/HelpTexts.h"
#include "core/tools/Tool.h"
#include "media/FileNameBytes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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

bool hasDisplay()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0 && std::strncmp(platform, "wayland", 7) != 0)
        return true; // offscreen, vnc, eglfs...: Qt draws without a desktop session
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool isRegularFile(const char *path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

} // namespace

std::string usageText() { return overviewText(); }

Invocation classify(int argc, char **argv)
{
    if (argc < 2)
        return hasDisplay() ? Invocation::app : Invocation::noDisplay;
    const std::string first = argv[1];
    // "Open with" from a file manager starts `vistrel PHOTO...`: a photo and no command opens the
    // window. A command's name wins over a file of the same name in the current folder.
    const bool opensPhotos = !first.empty() && first.front() != '-' && !commands().contains(first) && first != "help" &&
                             isRegularFile(argv[1]);
    if (first == "--tool" || opensPhotos)
        return hasDisplay() ? Invocation::app : Invocation::noDisplay;
    return Invocation::commandLine;
}

int reportNoDisplay()
{
    std::cerr << "vistrel: no display is available to open the window (DISPLAY and WAYLAND_DISPLAY are unset)."
              << "\nThe command line works without one.\n\n"
              << usageText();
    return exitUsage;
}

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
    if (first == "help" && argc > 2) {
        const CommandHelp *help = findCommandHelp(argv[2]);
        if (!help) {
            std::cerr << "vistrel help: unknown command '" << argv[2] << "'\n\n" << usageText();
            return exitUsage;
        }
        std::cout << commandHelpText(*help);
        return exitDone;
    }
    if (first == "--help" || first == "-h" || first == "help") {
        std::cout << usageText();
        return exitDone;
    }
    if (first == "--version" || first == "-V" || first == "-v") {
        std::cout << "vistrel " << VISTREL_VERSION << std::endl;
        return exitDone;
    }
    if (it == commands().end()) {
        std::cerr << "vistrel: unknown command '" << first << "'\n\n" << usageText();
        return exitUsage;
    }
    arguments.removeFirst();
    return it->second.run(arguments);
}

} // namespace vistrel::cli
