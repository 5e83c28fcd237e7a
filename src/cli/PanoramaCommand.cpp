/*
 * Sets up the panorama tool: its options fill local variables, and three callbacks turn those into
 * slices. The planner works from a photo's size alone, fromJpeg works from the undecoded bytes,
 * and the last callback slices a decoded image. They capture the locals by reference, so they see
 * the values parsed in run(), and the locals have to outlive that call.
 */
#include "cli/Commands.h"
#include "cli/JpegRegionJob.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "media/tools/PanoramaSlices.h"
#include "media/tools/PhotoRegion.h"

namespace vistrel::cli {

int runPanoramaCommand(const QStringList &arguments)
{
    ToolCommand command(Tool::panorama);
    PanoramaPartCount partCount = PanoramaPartCount::two;
    PanoramaAspectRatio aspectRatio = PanoramaAspectRatio::r16x9;
    command.options().addOption(QStringLiteral("--slides"), [&](const QString &value) {
        bool ok = false;
        // toInt rejects text such as "3.5" or an empty value; a number it accepts must still match
        // a part count.
        const int number = value.trimmed().toInt(&ok);
        const auto decoded = ok ? panoramaPartCountFromRawValue(number) : std::nullopt;
        if (!decoded)
            return QStringLiteral("must be a whole number from 2 to 10 (got '%1')").arg(value);
        partCount = *decoded;
        return QString();
    });
    command.options().addOption(QStringLiteral("--ratio"), caseWithLabel(aspectRatio));
    ViewportOptions viewport;
    viewport.addTo(command.options());

    const auto fromJpeg = [&](const QByteArray &bytes, const Size &size) -> std::optional<PhotoJobResult> {
        // The frame's shape depends on both the slide ratio and the number of slides, and its
        // placement on the photo's size, so the plan is made anew for each photo.
        const PanoramaSlicePlan plan =
            planPanoramaSlices(size, viewport.placementFor(size, canvasAspectRatio(aspectRatio, partCount)), partCount);
        // Without slides there is nothing to write here, and the general path reports the plan's
        // failure.
        if (plan.slides.empty())
            return std::nullopt;
        return writeJpegRegionFiles(bytes, plan.slides, Tool::panorama);
    };

    command.setPlanner([&](const Size &size) {
        const PanoramaSlicePlan plan =
            planPanoramaSlices(size, viewport.placementFor(size, canvasAspectRatio(aspectRatio, partCount)), partCount);
        OutputPlan outputs;
        if (plan.failure)
            outputs.errors.append(describeFailure(*plan.failure));
        for (const Rect &slide : plan.slides)
            outputs.files.append({toQRect(slide).size(), slide});
        return outputs;
    });

    return command.run(
        arguments,
        [&](const Photo &photo) {
            const auto placement =
                viewport.placementFor(photoSize(photo.image), canvasAspectRatio(aspectRatio, partCount));
            const PanoramaSlices slices = generatePanoramaSlices(photo.image, placement, partCount);
            QStringList errors;
            // The failure text travels along with whatever images were made.
            if (slices.plan.failure)
                errors.append(describeFailure(*slices.plan.failure));
            return writeExportImages(Tool::panorama, slices.images, errors, photo.iccProfile);
        },
        fromJpeg);
}

} // namespace vistrel::cli
