#include "cli/Commands.h"
#include "cli/JpegRegionJob.h"
#include "cli/ToolCommand.h"
#include "cli/ViewportOptions.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "media/tools/PanoramaSlices.h"
#include "media/tools/JpegPhotoSize.h"
#include "media/tools/PhotoRegion.h"

namespace vistrel::cli {

int runPanoramaCommand(const QStringList &arguments)
{
    ToolCommand command(QStringLiteral("panorama"), QStringLiteral("panorama"));
    PanoramaPartCount partCount = PanoramaPartCount::two;
    PanoramaAspectRatio aspectRatio = PanoramaAspectRatio::r16x9;
    command.options().addOption(QStringLiteral("--slides"), [&](const QString &value) {
        bool ok = false;
        const int number = value.trimmed().toInt(&ok);
        const auto decoded = ok ? panoramaPartCountFromRawValue(number) : std::nullopt;
        if (!decoded)
            return QStringLiteral("must be a whole number from 2 to 10 (got '%1')").arg(value);
        partCount = *decoded;
        return QString();
    });
    command.options().addOption(QStringLiteral("--ratio"), [&](const QString &value) {
        for (const auto candidate : allCases<PanoramaAspectRatio>()) {
            if (value == QLatin1String(label(candidate).data(), qsizetype(label(candidate).size()))) {
                aspectRatio = candidate;
                return QString();
            }
        }
        return QStringLiteral("must be one of 16:9, 5:3, 3:2, 7:5, 4:3, 5:4, 1:1, 4:5, 3:4 (got '%1')").arg(value);
    });
    ViewportOptions viewport;
    viewport.addTo(command.options());

    const auto fromJpeg = [&](const QByteArray &bytes) -> std::optional<PhotoJobResult> {
        const auto size = jpegUprightSize(bytes);
        if (!size)
            return std::nullopt;
        const PanoramaSlicePlan plan = planPanoramaSlices(
            *size, viewport.placementFor(*size, canvasAspectRatio(aspectRatio, partCount)), partCount);
        if (plan.slides.empty())
            return std::nullopt;
        return writeJpegRegionFiles(bytes, plan.slides, QStringLiteral("panorama"));
    };

    return command.run(
        arguments,
        [&](const Photo &photo) {
            const auto placement =
                viewport.placementFor(photoSize(photo.image), canvasAspectRatio(aspectRatio, partCount));
            PanoramaSlices slices = generatePanoramaSlices(photo.image, placement, partCount);
            PhotoJobResult result;
            if (slices.plan.failure)
                result.errors.append(describeFailure(*slices.plan.failure));
            if (slices.images.isEmpty()) {
                result.errors.append(
                    describeFailure({"panorama_export_validation", 92002, "Unable to generate panorama slices.", {}}));
                return result;
            }
            PhotoJobResult written = writeExportImages(slices.images, QStringLiteral("panorama"));
            written.errors = result.errors + written.errors;
            return written;
        },
        fromJpeg);
}

} // namespace vistrel::cli
