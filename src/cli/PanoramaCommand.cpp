/*
 * Cuts a photo into two to ten slides for a panorama post. The option handlers write into locals
 * of runPanoramaCommand, and ToolCommand::run parses the arguments before it calls a planner or
 * job, so those callbacks read final values. The planner and both jobs get their slides from the
 * same planFor, which makes a dry run and a real run agree for a given photo size.
 */
#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ToolFiles.h"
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
    // Text that is not a whole number, such as "3.5", leaves ok false and is refused like a number
    // outside the range; " 3 " is trimmed and accepted.
    command.options().addOption(QStringLiteral("--slides"), [&](const QString &value) {
        bool ok = false;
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

    // The canvas shape depends on the ratio and the slide count together, so it is worked out here
    // and not in the option handlers, which may run in either order.
    const auto planFor = [&](const Size &size) {
        return planPanoramaSlices(size, viewport.placementFor(size, canvasAspectRatio(aspectRatio, partCount)),
                                  partCount);
    };
    const auto errorsOf = [](const PanoramaSlicePlan &plan) {
        return plan.failure ? QStringList{describeFailure(*plan.failure)} : QStringList();
    };

    command.setPlanner([&](const Size &size) {
        const PanoramaSlicePlan plan = planFor(size);
        OutputPlan outputs;
        outputs.errors = errorsOf(plan);
        for (const Rect &slide : plan.slides)
            outputs.files.append({toQRect(slide).size(), slide});
        return outputs;
    });

    // The slides, left to right, from the file's bytes when it is a JPEG they can be cut from,
    // else from the decoded photo.
    return command.run(
        arguments,
        [&](const Photo &photo, const JpegSinkOptions &sink) {
            const PanoramaSlicePlan plan = planFor(photoSize(photo.image));
            return writeToolFiles(Tool::panorama, ImageSource{photo.image, photo.iccProfile}, regionPlan(plan.slides),
                                  sink, errorsOf(plan));
        },
        [&](const QByteArray &bytes, const Size &size, const JpegSinkOptions &sink) {
            const PanoramaSlicePlan plan = planFor(size);
            // This path passes no errors to writeToolFiles, so a plan without slides goes to the
            // general job, which reports the plan's failure.
            if (plan.slides.empty())
                return PhotoJobResult::generalPath();
            return writeToolFiles(Tool::panorama, JpegFileSource{bytes}, regionPlan(plan.slides), sink);
        });
}

} // namespace vistrel::cli
