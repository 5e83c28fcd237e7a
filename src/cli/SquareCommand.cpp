/*
 * Places a photo on a square canvas with bands of one colour. SquareShape turns the ratio and
 * direction options into a band direction and an aspect ratio for a given photo, and planFor joins
 * these with the viewport options into a plan. The planner, the job for JPEG bytes and the job for
 * decoded photos all start from that plan. The general job has two ways to draw: by rows when
 * squareCanvas gives a canvas, and whole when it does not.
 */
#include "cli/ColorOption.h"
#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ToolFiles.h"
#include "cli/ViewportOptions.h"
#include "media/TextConversion.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QRegularExpression>

namespace vistrel::cli {

namespace {

// The photo is cut to a fixed ratio, or keeps its own shape (nothing is ever cut) when there is none.
struct SquareShape {
    // An empty ratio stands for "original". In that case direction is ignored and the photo's own
    // shape decides.
    std::optional<SquareAspectRatio> ratio = SquareAspectRatio::r4x3;
    SquareBorderDirection direction = SquareBorderDirection::horizontal;

    // Its own shape: bands above and below a landscape photo, left and right of a portrait one.
    SquareBorderDirection directionFor(const Size &photo) const
    {
        if (ratio)
            return direction;
        // With no ratio, 3000 x 2000 gives horizontal and 2000 x 3000 gives vertical; a photo with
        // equal sides counts as horizontal.
        return photo.width >= photo.height ? SquareBorderDirection::horizontal : SquareBorderDirection::vertical;
    }
    double canvasAspectFor(const Size &photo) const
    {
        return ratio ? canvasAspectRatio(*ratio, direction) : photo.width / photo.height;
    }
};

// Returns the error text, empty on success. shape is changed on success alone, and direction is
// left to its own option.
QString parseRatio(const QString &value, SquareShape &shape)
{
    if (value == QLatin1String("original")) {
        shape.ratio.reset();
        return {};
    }
    QStringList labels;
    // The labels are gathered while searching, so the list is complete by the time the messages
    // below use it.
    for (const SquareAspectRatio candidate : allCases<SquareAspectRatio>()) {
        labels.append(toQString(label(candidate)));
        if (value == labels.last()) {
            shape.ratio = candidate;
            return {};
        }
    }
    static const QRegularExpression pair(QStringLiteral("^([0-9]+):([0-9]+)$"));
    const auto match = pair.match(value);
    // Reached when no label matched. For "3:4", 3 is less than 4, so the message suggests the
    // turned "4:3"; if the turned ratio is no label either, the accepted ones are listed too.
    if (match.hasMatch() && match.captured(1).toInt() < match.captured(2).toInt()) {
        const QString turned = match.captured(2) + QLatin1Char(':') + match.captured(1);
        return QStringLiteral("%1 is a portrait ratio; the ratio goes long side first: for a portrait photo use "
                              "--ratio %2 --direction vertical%3")
            .arg(value, turned,
                 labels.contains(turned)
                     ? QString()
                     : QStringLiteral(" (ratios: %1, original)").arg(labels.join(QStringLiteral(", "))));
    }
    // Both texts are filled in by one arg call, so a "%1" typed as part of the value is not
    // replaced in turn.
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
        shape.direction = *decoded;
        return QString();
    });
    command.options().addOption(QStringLiteral("--color"), [&](const QString &value) {
        const auto parsed = parseColor(value);
        if (!parsed)
            return colorError(value);
        // The opacity is fixed at 1, whatever alpha the parsed colour has.
        color = {parsed->redF(), parsed->greenF(), parsed->blueF(), 1};
        return QString();
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    // Shape and placement are worked out per photo, because "original" gives a different aspect
    // ratio and direction for each photo of a run.
    const auto planFor = [&](const Size &size) {
        return planSquareComposition(size, viewport.placementFor(size, shape.canvasAspectFor(size)),
                                     shape.directionFor(size));
    };
    command.setPlanner([&](const Size &size) {
        const SquareCompositionPlan plan = planFor(size);
        OutputPlan outputs;
        if (plan.failure)
            outputs.errors.append(describeFailure(*plan.failure));
        else
            outputs.files.append({QSize(int(plan.side), int(plan.side)), plan.crop});
        return outputs;
    });

    // The square is cut from the photo's rows when the band lies on whole pixels: from a JPEG's
    // bytes only the framed rows are decoded, while encoders on every core already work on the
    // canvas. A fractional origin (the edge row or column blended with the band) is drawn whole.
    return command.run(
        arguments,
        [&](const Photo &photo, const JpegSinkOptions &sink) {
            const Size size = photoSize(photo.image);
            const SquareCompositionPlan plan = planFor(size);
            const ImageSource source{photo.image, photo.iccProfile};
            if (const auto canvas = squareCanvas(photo.image, plan, color))
                return writeToolFiles(Tool::square, source, {{*canvas}}, sink);
            // Must be built from the same size and shape as in planFor, so that the square drawn
            // here matches the plan a dry run shows.
            const auto placement = viewport.placementFor(size, shape.canvasAspectFor(size));
            const SquareImage square =
                generateSquareImage(photo.image, placement, shape.directionFor(size), color, photo.iccProfile);
            QStringList errors;
            if (square.plan.failure)
                errors.append(describeFailure(*square.plan.failure));
            // The square is drawn whole: the photo's map lies where the photo is drawn on it.
            JpegSinkOptions drawn = sink;
            // The map covers the whole photo, of which just the crop is visible. With a crop at
            // (100, 0) drawn at (0, 250), area starts at (-100, 250), which puts photo pixel (100,
            // 0) on the draw origin. shown then limits the map to the crop's size at that origin,
            // so the bands get none of it.
            if (drawn.gainMap) {
                const SquareCompositionPlan &plan = square.plan;
                drawn.gainMap->area =
                    QRectF(plan.drawOrigin.x - plan.crop.x, plan.drawOrigin.y - plan.crop.y, size.width, size.height);
                drawn.gainMap->shown = QRectF(plan.drawOrigin.x, plan.drawOrigin.y, plan.crop.width, plan.crop.height);
            }
            // When no square was made, an empty image goes with an empty plan, and errors carries
            // the reason.
            return writeToolFiles(Tool::square, ImageSource{square.image.value_or(QImage()), photo.iccProfile},
                                  square.image ? ExportPlan::whole(square.image->size()) : ExportPlan(), drawn, errors);
        },
        [&](const QByteArray &bytes, const Size &size, const JpegSinkOptions &sink) {
            // Without a canvas the general job takes over; it can draw the square whole or report
            // the plan's failure.
            const auto canvas = squarePicture(planFor(size), color);
            if (!canvas)
                return PhotoJobResult::generalPath();
            return writeToolFiles(Tool::square, JpegFileSource{bytes}, {{*canvas}}, sink);
        });
}

} // namespace vistrel::cli
