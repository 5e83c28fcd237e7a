#pragma once

#include "app/shell/LaunchRequests.h"

#include <QString>
#include <QStringList>

#include <variant>

namespace vistrel::app {

// The window's own arguments: `--tool grid|panorama|square|shotcard [PHOTO]...` opens that tool's
// screen with the first photo loaded; `PHOTO...` alone ("Open with") asks which tool to open the
// first photo in. No arguments: an empty request (Home). Anything else, a missing or unreadable
// photo included, is an error message for the terminal.
std::variant<ToolLaunchRequest, QString> parseToolLaunch(const QStringList &arguments);

} // namespace vistrel::app
