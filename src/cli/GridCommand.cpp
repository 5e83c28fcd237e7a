/*
 * Cuts a photo into the tiles of a grid, with the layout and the crop taken from the options. The
 * option handlers fill the layout and the viewport while the arguments are parsed; the planner and
 * both writers read them through planFor, so planning has to come after parsing. One writer works
 * from the JPEG bytes and hands over to the other, which works from the decoded photo, when the
 * plan has no tiles. The planned list and the written files both run through the tiles backwards,
 * which keeps the two in step.
 */
#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ToolFiles.h"
#include "cli/ViewportOptions.h"
#include "media/tools/GridTiles.h"
#include "media/tools/PhotoRegion.h"

namespace vistrel::cli {

int runGridCommand(const QStringList &arguments)
{
    ToolCommand command(Tool::grid);
    GridLayoutOption layout = GridLayoutOption::r3x3;
    command.options().addOption(QStringLiteral("--layout"), [&](const QString &value) {
        // The raw values start with an r: "2x3" is looked up as "r2x3", and a text that matches no
        // layout becomes the usage error.
        const auto decoded = enumFromRawValue<GridLayoutOption>(QStringLiteral("r%1").arg(value).toStdString());
        if (!decoded)
            return QStringLiteral("must be one of 1x3, 2x3, 3x3 (got '%1')").arg(value);
        layout = *decoded;
        return QString();
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    const auto planFor = [&](const Size &size) {
        return planGridTiles(size, viewport.placementFor(size, canvasAspectRatio(layout)), layout);
    };
    const auto errorsOf = [](const GridTilePlan &plan) {
        QStringList errors;
        for (const auto &failure : {plan.failure, plan.mismatch}) {
            if (failure)
                errors.append(describeFailure(*failure));
        }
        return errors;
    };
    // Posting order: tile-1.jpg is the bottom-right tile.
    const auto postingOrder = [](const GridTilePlan &plan) {
        return regionPlan({plan.tiles.rbegin(), plan.tiles.rend()});
    };

    command.setPlanner([&](const Size &size) {
        const GridTilePlan plan = planFor(size);
        OutputPlan outputs;
        outputs.errors = errorsOf(plan);
        for (auto tile = plan.tiles.rbegin(); tile != plan.tiles.rend(); ++tile)
            outputs.files.append({toQRect(*tile).size(), *tile});
        return outputs;
    });

    // A JPEG whose tiles can be cut is written without decoding the whole photo; everything else
    // (other formats, failures to report) takes the general path, from the decoded photo.
    return command.run(
        arguments,
        [&](const Photo &photo, const JpegSinkOptions &sink) {
            const GridTilePlan plan = planFor(photoSize(photo.image));
            return writeToolFiles(Tool::grid, ImageSource{photo.image, photo.iccProfile}, postingOrder(plan), sink,
                                  errorsOf(plan));
        },
        [&](const QByteArray &bytes, const Size &size, const JpegSinkOptions &sink) {
            const GridTilePlan plan = planFor(size);
            if (plan.tiles.empty())
                return PhotoJobResult::generalPath();
            PhotoJobResult result = writeToolFiles(Tool::grid, JpegFileSource{bytes}, postingOrder(plan), sink);
            // The mismatch goes ahead of the errors from writing. A result bound for the general
            // path leaves it out, since errorsOf collects it again there.
            if (plan.mismatch && !result.needsGeneralPath && result.unreadable.isEmpty())
                result.errors.prepend(describeFailure(*plan.mismatch));
            return result;
        });
}

} // namespace vistrel::cli
