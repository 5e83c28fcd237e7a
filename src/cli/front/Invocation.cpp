/*
 * Sorts a start of the program into opening the window, running a command-line job or reporting a
 * missing display, and answers the requests that the help texts alone can settle. classify goes by
 * the first argument and the environment; answerFromHelpTexts returns an exit status once it has
 * printed something, and nothing when the arguments are a job's.
 */
#include "cli/front/Invocation.h"

#include "cli/CommandLine.h"
#include "cli/help/HelpTexts.h"
#include "core/shotcard/TextTrimming.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace vistrel::cli {

namespace {

bool hasDisplay()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    // Compared by prefix, so "wayland-egl" also counts as wayland and goes on to the display
    // variables below.
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0 && std::strncmp(platform, "wayland", 7) != 0)
        return true; // offscreen, vnc, eglfs...: Qt draws without a desktop session
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool isRegularFile(const char *path)
{
    std::error_code error;
    // The overload with an error code returns false for a missing or unreachable path, where the
    // other one would throw.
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
    const bool opensPhotos =
        !first.empty() && first.front() != '-' && !findCommandHelp(first) && first != "help" && isRegularFile(argv[1]);
    if (first == "--tool" || opensPhotos)
        return hasDisplay() ? Invocation::app : Invocation::noDisplay;
    // Options such as --help, an empty argument and a path that is no regular file, such as a
    // folder, all end up here.
    return Invocation::commandLine;
}

int reportNoDisplay()
{
    std::cerr << "vistrel: no display is available to open the window (DISPLAY and WAYLAND_DISPLAY are unset)."
              << "\nThe command line works without one.\n\n"
              << usageText();
    return exitUsage;
}

std::optional<int> answerFromHelpTexts(int argc, char **argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "help" && argc > 2) {
        const CommandHelp *help = findCommandHelp(argv[2]);
        if (!help) {
            std::cerr << "vistrel help: unknown command '" << printableBytes(argv[2]) << "'\n\n" << usageText();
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
    // Has to come after the tests above: help and the options are not in the command list and
    // would be called unknown.
    if (!findCommandHelp(first)) {
        std::cerr << "vistrel: unknown command '" << printableBytes(first) << "'\n\n" << usageText();
        return exitUsage;
    }
    return std::nullopt;
}

} // namespace vistrel::cli
