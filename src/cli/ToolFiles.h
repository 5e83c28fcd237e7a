#pragma once

#include "cli/ToolCommand.h"
#include "core/tools/Tool.h"
#include "media/export/ExportJob.h"

#include <QStringList>

namespace vistrel::cli {

// Writes a tool's pictures of one photo into a new export folder (writeExport), all of them or
// none: when one cannot be written the others are removed and the result is a failure that says
// why in plain words. The errors of the steps before come first. An empty plan is the tool's output
// failure, as the app reports it on a save. From a JPEG file's bytes the result may also leave the
// photo to the general path, or find it unreadable.
PhotoJobResult writeToolFiles(Tool tool, const ExportSource &source, const ExportPlan &plan,
                              const JpegSinkOptions &sink, QStringList errors = {});

} // namespace vistrel::cli
