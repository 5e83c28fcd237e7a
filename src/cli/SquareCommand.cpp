/*
 * Sets up the square tool, which places a framed part of the photo on a square canvas with a
 * coloured border. Options fill the shape, colour and viewport; for each photo size, the shape
 * gives the frame's ratio and border direction, the viewport places the frame, and the plan gives
 * crop, side and origin. The planner and the JPEG path share one planning function, while the
 * general path hands the same inputs to the image generator. The callbacks hold references to
 * these locals, which must outlive run().
 */
#include "cli/ColorOption.h"
#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "media/export/ExportWriter.h"
#include "media/export/JpegCanvasWriter.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QRegularExpression>

namespace vistrel::cli {

namespace {

// The photo is cut to a fixed ratio, or keeps its own shape (nothing is ever cut) when there is none.
struct SquareShape {
    // Unset means the photo keeps its own shape; without --ratio it is cut to 4:3.
    std::optional<SquareAspectRatio> ratio = SquareAspectRatio::r4x3;
    SquareBorderDirection direction = SquareBorderDirection::horizontal;

    // Its own shape: bands above and below a landscape photo, left and right of a portrait one.
    SquareBorderDirection directionFor(const Size &photo) const
    {
        // The chosen direction counts just with a fixed ratio. With "original", the photo's shape
        // decides and --direction has no effect.
        if (ratio)
            return direction;
        return photo.width >= photo.height ? SquareBorderDirection::horizontal : SquareBorderDirection::vertical;
    }
    double canvasAspectFor(const Size &photo) const
    {
        // The photo's own ratio makes a frame of its very shape: 3000 x 2000 gives 1.5, so the
        // frame can hold the whole photo.
        return ratio ? canvasAspectRatio(*ratio, direction) : photo.width / photo.height;
    }
};

// Tries "original", then the label of each ratio, and last looks for a portrait ratio to give a
// more helpful error. The shape changes only when the value is accepted.
QString parseRatio(const QString &value, SquareShape &shape)
{
    if (value == QLatin1String("original")) {
        shape.ratio.reset();
        return {};
    }
    QStringList labels;
    for (const SquareAspectRatio candidate : allCases<SquareAspectRatio>()) {
        const std::string_view text = label(candidate);
        // The labels gathered on the way serve the error texts below; when the loop ends without a
        // match, the list is complete.
        labels.append(QString::fromLatin1(text.data(), qsizetype(text.size())));
        if (value == labels.last()) {
            shape.ratio = candidate;
            return {};
        }
    }
    static const QRegularExpression pair(QStringLiteral("^([0-9]+):([0-9]+)$"));
    const auto match = pair.match(value);
    // "3:4" has its short side first, so it is turned to "4:3" for the advice. If the turned ratio
    // is not offered either, the message adds the list of those that are.
    if (match.hasMatch() && match.captured(1).toInt() < match.captured(2).toInt()) {
        const QString turned = match.captured(2) + QLatin1Char(':') + match.captured(1);
        return QStringLiteral("%1 is a portrait ratio; the ratio goes long side first: for a portrait photo use "
                              "--ratio %2 --direction vertical%3")
            .arg(value, turned,
                 labels.contains(turned)
                     ? QString()
                     : QStringLiteral(" (ratios: %1, original)").arg(labels.join(QStringLiteral(", "))));
    }
    return QStringLiteral("must be one of %1 or original (got '%2')").arg(labels.join(QStringLiteral(", ")), value);
}

} // namespace

int runSquareCommand(const QStringList &arguments)
{
    ToolCommand command(Tool::square);
    SquareShape shape;
    SquareBorderColor color = SquareBorderColor::white();
    command.options().addOption(QStringLiteral("--ratio"),
                                [&](const QString &value) { return parseRatio(value, shape); });
    command.options().addOption(QStringLiteral("--direction"), [&](const QString &value) {
        const auto decoded = enumFromRawValue<SquareBorderDirection>(value.toStdString());
        if (!decoded)
            return QStringLiteral("must be horizontal or vertical (got '%1')").arg(value);
        // Ratio and direction are separate fields, so the two options may come in either order.
        shape.direction = *decoded;
        return QString();
    });
    command.options().addOption(QStringLiteral("--color"), [&](const QString &value) {
        const auto parsed = parseColor(value);
        if (!parsed)
            return colorError(value);
        // The border is opaque: the alpha is 1 whatever the parsed colour has.
        color = {parsed->redF(), parsed->greenF(), parsed->blueF(), 1};
        return QString();
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    // Both the planner and fromJpeg go through here, so the planned size and the one written by
    // the JPEG path come from the same calculation.
    const auto planFor = [&](const Size &size) {
        return planSquareComposition(size, viewport.placementFor(size, shape.canvasAspectFor(size)),
                                     shape.directionFor(size));
    };
    command.setPlanner([&](const Size &size) {
        const SquareCompositionPlan plan = planFor(size);
        OutputPlan outputs;
        // A failed plan gives an error and no file; otherwise there is one file, as wide as it is
        // high.
        if (plan.failure)
            outputs.errors.append(describeFailure(*plan.failure));
        else
            outputs.files.append({QSize(int(plan.side), int(plan.side)), plan.crop});
        return outputs;
    });

    // A JPEG photo goes straight from its bytes to the file: only the framed rows are decoded, while
    // encoders on every core already work on the canvas. A fractional origin (the edge row or
    // column blended with the band) is left to the general path.
    const auto fromJpeg = [&](const QByteArray &bytes, const Size &size) -> std::optional<PhotoJobResult> {
        const SquareCompositionPlan plan = planFor(size);
        // The casts drop any fraction, and comparing with the plan then reveals it: 12.5 becomes
        // 12, which differs, so the photo goes to the general path.
        const QPoint origin(int(plan.drawOrigin.x), int(plan.drawOrigin.y));
        // A failed plan is passed on as well, since the general path adds the failure's text to
        // its result.
        if (plan.failure || origin.x() != plan.drawOrigin.x || origin.y() != plan.drawOrigin.y)
            return std::nullopt;
        const QSize side(int(plan.side), int(plan.side));
        QString unreadable;
        const auto urls = writeJPEGOnCanvas(
            bytes, toQRect(plan.crop), side, origin,
            [&](const QByteArray &iccProfile) { return borderColorIn(iccProfile, color); },
            exportFeatureName(Tool::square, ExportAction::save), {}, &unreadable);
        if (!urls && !unreadable.isEmpty())
            return std::optional(PhotoJobResult::unreadablePhoto(unreadable)); // not decoded again
        if (!urls)
            return std::nullopt;
        // This tool makes one file per photo. With any other number, whatever was written is
        // removed before the failure is reported, so no stray export stays behind.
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
            const Size size = photoSize(photo.image);
            // The same frame ratio and direction as in planFor, taken here from the decoded
            // image's size.
            const auto placement = viewport.placementFor(size, shape.canvasAspectFor(size));
            const SquareImage square =
                generateSquareImage(photo.image, placement, shape.directionFor(size), color, photo.iccProfile);
            QStringList errors;
            if (square.plan.failure)
                errors.append(describeFailure(*square.plan.failure));
            // Without an image the list is empty, and the plan's failure text, if there is one,
            // goes along in `errors`.
            return writeExportImages(Tool::square, square.image ? QList<QImage>{*square.image} : QList<QImage>(),
                                     errors, photo.iccProfile);
        },
        fromJpeg);
}

} // namespace vistrel::cli
