#include "app/ToolLaunchArguments.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace vistrel::app {

std::variant<ToolLaunchRequest, QString> parseToolLaunch(const QStringList &arguments)
{
    // arguments[0] is the program.
    if (arguments.size() <= 1)
        return ToolLaunchRequest{};
    if (arguments.at(1) != QLatin1String("--tool"))
        return QStringLiteral("unknown option '%1'").arg(arguments.at(1));
    if (arguments.size() < 3)
        return QStringLiteral("--tool needs a tool: grid, panorama, square or shotcard");
    if (arguments.size() > 4)
        return QStringLiteral("--tool opens one photo; unexpected '%1'").arg(arguments.at(4));

    static const std::array<std::pair<QLatin1String, QLatin1String>, 4> tools{{
        {QLatin1String("grid"), QLatin1String("grid")},
        {QLatin1String("panorama"), QLatin1String("panorama")},
        {QLatin1String("square"), QLatin1String("square")},
        {QLatin1String("shotcard"), QLatin1String("shotCard")},
    }};
    ToolLaunchRequest request;
    const QString name = arguments.at(2).toLower();
    for (const auto &[argument, destination] : tools)
        if (name == argument)
            request.destination = destination;
    if (request.destination.isEmpty())
        return QStringLiteral("unknown tool '%1' (grid, panorama, square or shotcard)").arg(arguments.at(2));

    if (arguments.size() == 4) {
        const QFileInfo photo(arguments.at(3));
        if (!photo.exists())
            return QStringLiteral("%1: no such file").arg(arguments.at(3));
        if (!photo.isFile() || !photo.isReadable())
            return QStringLiteral("%1: not a readable file").arg(arguments.at(3));
        request.photo = QUrl::fromLocalFile(photo.absoluteFilePath());
    }
    return request;
}

} // namespace vistrel::app
