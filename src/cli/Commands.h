#pragma once

#include <QStringList>

namespace vistrel::cli {

// One function per tool's subcommand (metadata's is in MetadataCommand.h); each gets the
// arguments after the subcommand's name and returns the exit status.
int runGridCommand(const QStringList &arguments);
int runPanoramaCommand(const QStringList &arguments);
int runSquareCommand(const QStringList &arguments);
int runShotCardCommand(const QStringList &arguments);

} // namespace vistrel::cli
