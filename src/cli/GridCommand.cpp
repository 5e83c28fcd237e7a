#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "media/tools/GridTiles.h"
#include "media/tools/PhotoRegion.h"

#include <algorithm>

namespace vistrel::cli {

int runGridCommand(const QStringList &arguments)
{
    ToolCommand command(QStringLiteral("grid"), QStringLiteral("grid"));
    GridLayoutOption layout = GridLayoutOption::r3x3;
    command.options().addOption(QStringLiteral("--layout"), [&](const QString &value) {
        const auto decoded = enumFromRawValue<GridLayoutOption>(QStringLiteral("r%1").arg(value).toStdString());
        if (!decoded)
            return QStringLiteral("must be one of 1x3, 2x3, 3x3 (got '%1')").arg(value);
        layout = *decoded;
        return QString();
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    return command.run(arguments, [&](const Photo &photo) {
        const auto placement = viewport.placementFor(photoSize(photo.image), canvasAspectRatio(layout));
        GridTiles tiles = generateGridTiles(photo.image, placement, layout);
        PhotoJobResult result;
        if (tiles.plan.failure)
            result.errors.append(describeFailure(*tiles.plan.failure));
        if (tiles.plan.mismatch)
            result.errors.append(describeFailure(*tiles.plan.mismatch));
        if (tiles.images.isEmpty()) {
            result.errors.append(describeFailure({gridExportValidationDomain, 91003,
                                                  "Unable to generate grid output images for save.", {}}));
            return result;
        }
        // Posting order: tile-1.jpg is the bottom-right tile.
        std::reverse(tiles.images.begin(), tiles.images.end());
        PhotoJobResult written = writeExportImages(tiles.images, QStringLiteral("grid"));
        written.errors = result.errors + written.errors;
        return written;
    });
}

} // namespace vistrel::cli
