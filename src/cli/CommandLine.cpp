#include "cli/CommandLine.h"

#include "cli/CommandRunner.h"
#include "cli/Commands.h"
#include "cli/MetadataCommand.h"
#include "cli/TiffMessages.h"
#include "core/tools/Tool.h"
#include "media/FileNameBytes.h"

#include <QGuiApplication>

namespace vistrel::cli {

namespace {

// Text is drawn into images, never on screen: fonts need a QGuiApplication, on no display.
std::unique_ptr<QCoreApplication> textDrawingApplication(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The launcher runs `vistrel metadata` in its own module; this program answers it too, from the
// same code.
int runMetadataCommandOn(const QStringList &arguments) { return runMetadataCommand(fileNamesBytes(arguments)); }

const CommandTable &commands()
{
    // A tool's command is named by the tool's analytics name.
    static const CommandTable table{
        {std::string(analyticsName(Tool::grid)), {runGridCommand}},
        {std::string(analyticsName(Tool::panorama)), {runPanoramaCommand}},
        {std::string(analyticsName(Tool::square)), {runSquareCommand}},
        {std::string(analyticsName(Tool::shotCard)), {runShotCardCommand, textDrawingApplication}},
        {"metadata", {runMetadataCommandOn}},
    };
    return table;
}

} // namespace

int run(int argc, char **argv)
{
    quietTiffMessages(verboseRequested(argc, argv));
    return runCommand(argc, argv, commands());
}

} // namespace vistrel::cli
