/*
 * Draws the shot card, the photo with a strip of its camera details, from options gathered in one
 * ShotCardConfiguration. The option handlers fill it while ToolCommand::run parses, and the
 * planner and both jobs read it afterwards. The job for JPEG bytes is tried first and hands over
 * to the job for decoded photos when it has no picture to give.
 */
#include "cli/ColorOption.h"
#include "cli/Commands.h"
#include "cli/ToolCommand.h"
#include "cli/ToolFiles.h"

#include "core/shotcard/ShotCardGeometry.h"
#include "media/BundledFonts.h"
#include "media/ByteView.h"
#include "media/shotcard/ShotCardExport.h"
#include "media/shotcard/ShotCardMetadataReader.h"

namespace vistrel::cli {

namespace {

// An option handler's result is the error text, so an empty string means success. On a bad value
// target keeps what it had, and choices is worded to follow "must be".
template <typename E> QString parseCase(const QString &value, E &target, const char *choices)
{
    const auto decoded = enumFromRawValue<E>(value.toStdString());
    if (!decoded)
        return QStringLiteral("must be %1 (got '%2')").arg(QLatin1String(choices), value);
    target = *decoded;
    return QString();
}

// Parts are applied as they are read and flags are only switched off, so repeated --hide options
// add up. Spaces around a part are ignored, but an empty part is refused: "camera," splits into
// "camera" and "", and the second fails.
QString parseHidden(const QString &value, ShotCardConfiguration &configuration)
{
    for (const QString &part : value.split(QLatin1Char(','))) {
        const QString item = part.trimmed();
        if (item == QLatin1String("camera"))
            configuration.showCameraInfo = false;
        else if (item == QLatin1String("exif"))
            configuration.showExif = false;
        else if (item == QLatin1String("creator"))
            configuration.showCreator = false;
        else
            return QStringLiteral("takes a comma-separated list of camera, exif and creator (got '%1')").arg(value);
    }
    return QString();
}

} // namespace

int runShotCardCommand(const QStringList &arguments)
{
    ToolCommand command(Tool::shotCard);
    ShotCardConfiguration configuration; // the app's defaults; stored settings are never read
    command.options().addOption(QStringLiteral("--handle"), [&](const QString &value) {
        configuration.userHandle = value.toStdString();
        return QString();
    });
    command.options().addOption(QStringLiteral("--padding"), [&](const QString &value) {
        return parseCase(value, configuration.padding, "none, medium or large");
    });
    command.options().addOption(QStringLiteral("--align"), [&](const QString &value) {
        return parseCase(value, configuration.cameraInfoAlignment, "leading or trailing");
    });
    command.options().addOption(QStringLiteral("--background"), [&](const QString &value) {
        const auto parsed = parseColor(value);
        if (!parsed)
            return colorError(value);
        // The last argument fixes the opacity at 1, whatever alpha the parsed colour has.
        configuration.background = shotCardColorFromPlatformColor(parsed->redF(), parsed->greenF(), parsed->blueF(), 1);
        return QString();
    });
    command.options().addOption(QStringLiteral("--hide"),
                                [&](const QString &value) { return parseHidden(value, configuration); });

    registerBundledFonts(); // once, on the main thread, before the jobs draw text in parallel

    // Shared by the planner and the general job, so a dry run and a real run word the failure
    // alike.
    const QString tooSmall = QStringLiteral("Unable to save: the photo must be larger than 1 x 1 pixels");
    // The callback holds configuration by reference and reads the padding when it is called, after
    // parsing. The source rectangle is the whole photo, since the card cuts nothing from it.
    command.setPlanner([&](const Size &photo) {
        OutputPlan outputs;
        if (const auto geometry = makeShotCardGeometry(photo, configuration.padding))
            outputs.files.append({QSize(int(geometry->canvas.width), int(geometry->canvas.height)),
                                  Rect{0, 0, photo.width, photo.height}});
        else
            outputs.errors.append(tooSmall);
        return outputs;
    });

    // The card always carries the photo's tags. A JPEG photo goes straight from its bytes to the
    // file: its rows are decoded as the encoders on every core need them, and the strip is drawn
    // on its own. Padding, which scales the photo, draws the card whole from the decoded photo.
    return command.run(
        arguments,
        [&](const Photo &photo, JpegSinkOptions sink) {
            // The camera details come from the file's own bytes, because the job needs the tags as
            // well as the decoded pixels.
            const ShotCardMetadata metadata = extractShotCardMetadata(byteView(photo.sourceBytes));
            const auto job =
                shotCardJob(photo.image, photo.iccProfile, metadata, configuration, photo.sourceBytes, sink.gainMap);
            if (!job)
                return PhotoJobResult::failed(tooSmall);
            // shotCardJob gives back its own tags and gain map, so these two replace the ones in
            // this job's copy of sink. The other settings, such as the quality, stay as
            // ToolCommand set them.
            sink.tags = job->sink.tags;
            sink.gainMap = job->sink.gainMap;
            return writeToolFiles(Tool::shotCard, job->source, job->plan, sink);
        },
        [&](const QByteArray &bytes, const Size &size, JpegSinkOptions sink) {
            const auto picture = shotCardPicture(QSize(int(size.width), int(size.height)),
                                                 extractShotCardMetadata(byteView(bytes)), configuration);
            // No error is reported here: the general job runs next and gives the message if it
            // cannot make the card either.
            if (!picture)
                return PhotoJobResult::generalPath();
            // Set here because ToolCommand fills the tags just for --keep-metadata, an option it
            // does not offer for this tool.
            sink.tags = shotCardTags(bytes);
            return writeToolFiles(Tool::shotCard, JpegFileSource{bytes}, {{*picture}}, sink);
        });
}

} // namespace vistrel::cli
