#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "media/ExportWriter.h"
#include "media/JpegCanvasWriter.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QRegularExpression>

namespace vistrel::cli {

int runSquareCommand(const QStringList &arguments)
{
    ToolCommand command(Tool::square);
    SquareAspectRatio aspectRatio = SquareAspectRatio::r4x3;
    SquareBorderDirection direction = SquareBorderDirection::horizontal;
    SquareBorderColor color = SquareBorderColor::white();
    command.options().addOption(QStringLiteral("--ratio"), caseWithLabel(aspectRatio));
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

    // A JPEG photo goes straight from its bytes to the file: only the framed rows are decoded, while
    // encoders on every core already work on the canvas. A fractional origin (the edge row or
    // column blended with the band) is left to the general path.
    const auto fromJpeg = [&](const QByteArray &bytes, const Size &size) -> std::optional<PhotoJobResult> {
        const SquareCompositionPlan plan = planSquareComposition(
            size, viewport.placementFor(size, canvasAspectRatio(aspectRatio, direction)), direction);
        const QPoint origin(int(plan.drawOrigin.x), int(plan.drawOrigin.y));
        if (plan.failure || origin.x() != plan.drawOrigin.x || origin.y() != plan.drawOrigin.y)
            return std::nullopt;
        const QSize side(int(plan.side), int(plan.side));
        const auto urls = writeJPEGOnCanvas(
            bytes, toQRect(plan.crop), side, origin,
            [&](const QColorSpace &space) { return borderColorIn(space, color); },
            exportFeatureName(Tool::square, ExportAction::save));
        if (!urls)
            return std::nullopt;
        if (urls->size() != 1) {
            removeExportedFiles(*urls);
            return PhotoJobResult::failed(filesNotWritten(1, 1));
        }
        PhotoJobResult result;
        result.files.append({urls->first().toLocalFile(), side});
        return result;
    };

    return command.run(
        arguments,
        [&](const Photo &photo) {
            const auto placement =
                viewport.placementFor(photoSize(photo.image), canvasAspectRatio(aspectRatio, direction));
            const SquareImage square = generateSquareImage(photo.image, placement, direction, color);
            QStringList errors;
            if (square.plan.failure)
                errors.append(describeFailure(*square.plan.failure));
            return writeExportImages(Tool::square, square.image ? QList<QImage>{*square.image} : QList<QImage>(),
                                     errors);
        },
        fromJpeg);
}

} // namespace vistrel::cli
