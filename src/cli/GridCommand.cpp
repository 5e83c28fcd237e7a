/*
 * Cuts a photo into the tiles of a grid and writes them as separate files. The options fill a
 * layout and a viewport that three callbacks capture by reference: a planner that needs only the
 * photo's size, a quick path for JPEG bytes and a general path for a decoded photo. All three
 * derive the placement from the size and the layout's canvas aspect ratio, and take the tiles last
 * to first, so file numbers agree between them.
 */
#include "cli/Commands.h"
#include "cli/JpegRegionJob.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "media/tools/GridTiles.h"
#include "media/tools/PhotoRegion.h"

#include <algorithm>

namespace vistrel::cli {

int runGridCommand(const QStringList &arguments)
{
    ToolCommand command(Tool::grid);
    GridLayoutOption layout = GridLayoutOption::r3x3;
    // "2x3" is looked up as "r2x3"; the layout changes only after the lookup succeeds.
    command.options().addOption(QStringLiteral("--layout"), [&](const QString &value) {
        const auto decoded = enumFromRawValue<GridLayoutOption>(QStringLiteral("r%1").arg(value).toStdString());
        if (!decoded)
            return QStringLiteral("must be one of 1x3, 2x3, 3x3 (got '%1')").arg(value);
        layout = *decoded;
        return QString();
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    // A JPEG whose tiles can be cut is written without decoding the whole photo; everything else
    // (other formats, failures to report) takes the general path below.
    const auto fromJpeg = [&](const QByteArray &bytes, const Size &size) -> std::optional<PhotoJobResult> {
        const GridTilePlan plan = planGridTiles(size, viewport.placementFor(size, canvasAspectRatio(layout)), layout);
        // Returning nothing leaves the general path to plan again and report the failure.
        if (plan.tiles.empty())
            return std::nullopt;
        auto result = writeJpegRegionFiles(bytes, {plan.tiles.rbegin(), plan.tiles.rend()}, Tool::grid);
        // A mismatch does not stop the tiles from being written; it is reported ahead of errors
        // from writing.
        if (result && plan.mismatch)
            result->errors.prepend(describeFailure(*plan.mismatch));
        return result;
    };

    command.setPlanner([&](const Size &size) {
        const GridTilePlan plan = planGridTiles(size, viewport.placementFor(size, canvasAspectRatio(layout)), layout);
        OutputPlan outputs;
        for (const auto &failure : {plan.failure, plan.mismatch}) {
            if (failure)
                outputs.errors.append(describeFailure(*failure));
        }
        // With nine tiles, the ninth in the plan is the first file listed.
        for (auto tile = plan.tiles.rbegin(); tile != plan.tiles.rend(); ++tile)
            outputs.files.append({toQRect(*tile).size(), *tile});
        return outputs;
    });

    return command.run(
        arguments,
        [&](const Photo &photo) {
            const auto placement = viewport.placementFor(photoSize(photo.image), canvasAspectRatio(layout));
            GridTiles tiles = generateGridTiles(photo.image, placement, layout);
            QStringList errors;
            for (const auto &failure : {tiles.plan.failure, tiles.plan.mismatch}) {
                if (failure)
                    errors.append(describeFailure(*failure));
            }
            // Posting order: tile-1.jpg is the bottom-right tile.
            std::reverse(tiles.images.begin(), tiles.images.end());
            return writeExportImages(Tool::grid, tiles.images, errors, photo.iccProfile);
        },
        fromJpeg);
}

} // namespace vistrel::cli
