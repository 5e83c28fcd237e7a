#include "app/ToolLaunchArguments.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <utility>

namespace vistrel::app {

namespace {

// A photo named on the command line, as a file URL; an error message when it cannot be opened.
std::variant<QUrl, QString> photoUrl(const QString &argument)
{
    const QFileInfo photo(argument);
    if (!photo.exists())
        return QStringLiteral("%1: no such file").arg(argument);
    if (!photo.isFile() || !photo.isReadable())
        return QStringLiteral("%1: not a readable file").arg(argument);
    return QUrl::fromLocalFile(photo.absoluteFilePath());
}

} // namespace

std::variant<ToolLaunchRequest, QString> parseToolLaunch(const QStringList &arguments)
{
    // arguments[0] is the program.
    if (arguments.size() <= 1)
        return ToolLaunchRequest{};
    qsizetype firstPhoto = 1;
    ToolLaunchRequest request;
    if (arguments.at(1) == QLatin1String("--tool")) {
        if (arguments.size() < 3)
            return QStringLiteral("--tool needs a tool: grid, panorama, square or shotcard");
        static const std::array<std::pair<QLatin1String, QLatin1String>, 4> tools{{
            {QLatin1String("grid"), QLatin1String("grid")},
            {QLatin1String("panorama"), QLatin1String("panorama")},
            {QLatin1String("square"), QLatin1String("square")},
            {QLatin1String("shotcard"), QLatin1String("shotCard")},
        }};
        const QString name = arguments.at(2).toLower();
        for (const auto &[argument, destination] : tools)
            if (name == argument)
                request.destination = destination;
        if (request.destination.isEmpty())
            return QStringLiteral("unknown tool '%1' (grid, panorama, square or shotcard)").arg(arguments.at(2));
        firstPhoto = 3;
    } else if (arguments.at(1).startsWith(QLatin1Char('-'))) {
        return QStringLiteral("unknown option '%1'").arg(arguments.at(1));
    }

    // A file manager passes every selected photo (%F); the window opens the first. Each must
    // exist, so that a mistyped name is reported rather than skipped.
    for (qsizetype i = firstPhoto; i < arguments.size(); ++i) {
        const auto photo = photoUrl(arguments.at(i));
        if (const auto *error = std::get_if<QString>(&photo))
            return *error;
        if (request.photo.isEmpty())
            request.photo = std::get<QUrl>(photo);
    }
    return request;
}

} // namespace vistrel::app
