#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QRegularExpression>

namespace vistrel::cli {

int runSquareCommand(const QStringList &arguments)
{
    ToolCommand command(QStringLiteral("square"), QStringLiteral("square"));
    SquareAspectRatio aspectRatio = SquareAspectRatio::r4x3;
    SquareBorderDirection direction = SquareBorderDirection::horizontal;
    SquareBorderColor color = SquareBorderColor::white();
    command.options().addOption(QStringLiteral("--ratio"), [&](const QString &value) {
        for (const auto candidate : allCases<SquareAspectRatio>()) {
            if (value == QLatin1String(label(candidate).data(), qsizetype(label(candidate).size()))) {
                aspectRatio = candidate;
                return QString();
            }
        }
        return QStringLiteral("must be one of 16:9, 5:3, 3:2, 7:5, 4:3, 5:4, 1:1 (got '%1')").arg(value);
    });
    command.options().addOption(QStringLiteral("--direction"), [&](const QString &value) {
        const auto decoded = enumFromRawValue<SquareBorderDirection>(value.toStdString());
        if (!decoded)
            return QStringLiteral("must be horizontal or vertical (got '%1')").arg(value);
        direction = *decoded;
        return QString();
    });
    command.options().addOption(QStringLiteral("--color"), [&](const QString &value) {
        static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})$"));
        const auto match = hex.match(value);
        if (!match.hasMatch())
            return QStringLiteral("must be a colour as RRGGBB in hexadecimal, such as FFFFFF (got '%1')").arg(value);
        color = {match.captured(1).toInt(nullptr, 16) / 255.0, match.captured(2).toInt(nullptr, 16) / 255.0,
                 match.captured(3).toInt(nullptr, 16) / 255.0, 1};
        return QString();
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    return command.run(arguments, [&](const Photo &photo) {
        const auto placement = viewport.placementFor(photoSize(photo.image), canvasAspectRatio(aspectRatio, direction));
        const SquareImage square = generateSquareImage(photo.image, placement, direction, color);
        PhotoJobResult result;
        if (square.plan.failure)
            result.errors.append(describeFailure(*square.plan.failure));
        if (!square.image) {
            result.errors.append(
                describeFailure({"square_export_validation", 93005, "Unable to generate square output image.", {}}));
            return result;
        }
        return writeExportImages({*square.image}, QStringLiteral("square"));
    });
}

} // namespace vistrel::cli
