/*
 * Turns a photo and its metadata into a ShotCard export. shotCardJob() chooses between two ways:
 * shotCardPicture() describes the card as the photo's own rows with a strip drawn later, and where
 * that does not apply ShotCardRenderer draws the whole card in memory first. Both ways give the
 * job the same tags and gain map, and exportShotCard() writes it out.
 */
#include "media/shotcard/ShotCardExport.h"

#include "core/shotcard/ShotCardGeometry.h"
#include "media/export/ExportFolders.h"
#include "media/export/ExportPipeline.h"
#include "media/shotcard/ShotCardRenderer.h"

namespace vistrel {

std::optional<ExportPicture> shotCardPicture(QSize photo, const ShotCardMetadata &metadata,
                                             const ShotCardConfiguration &configuration)
{
    // The photo's rows can be used only if the layout leaves them untouched. A 4000 x 3000 photo
    // has to lie at 0, 0 with that same size, and the strip has to start at row 3000; any offset
    // or scaling gives none.
    const auto geometry = makeShotCardGeometry({double(photo.width()), double(photo.height())}, configuration.padding);
    if (!geometry || geometry->pad != 0 || geometry->photoRect.x != 0 || geometry->photoRect.y != 0 ||
        geometry->photoRect.width != photo.width() || geometry->photoRect.height != photo.height() ||
        geometry->stripRect.y != photo.height())
        return std::nullopt;
    ExportPicture picture;
    picture.region = QRect(QPoint(), photo);
    // The canvas is larger than the region, and the rows below the photo are the footer's.
    picture.size = QSize(int(geometry->canvas.width), int(geometry->canvas.height));
    picture.fill = [](const QByteArray &) { return QColor(Qt::white); }; // no row shows it
    // Captures copies, since the footer is called when the card is encoded, after this function
    // has returned. A strip that cannot be drawn becomes a null image.
    picture.footer = [photo, metadata, configuration](const QByteArray &profile) {
        return ShotCardRenderer::renderShotCardStrip(photo, profile, metadata, configuration).value_or(QImage());
    };
    return picture;
}

JpegSinkOptions::Tags shotCardTags(const std::optional<QByteArray> &sourceBytes)
{
    return {sourceBytes, exportSoftwareName()};
}

std::optional<ExportJob> shotCardJob(const QImage &photo, const QByteArray &iccProfile,
                                     const ShotCardMetadata &metadata, const ShotCardConfiguration &configuration,
                                     const std::optional<QByteArray> &sourceBytes, std::optional<ExportGainMap> gainMap)
{
    // The card may be drawn whole, the photo scaled inside its padding: its map lies where it is drawn.
    const auto geometry = makeShotCardGeometry({double(photo.width()), double(photo.height())}, configuration.padding);
    // Set before the ways part, so that both carry it. The map is this function's own copy, and
    // the caller's keeps its area.
    if (gainMap && geometry)
        gainMap->area =
            QRectF(geometry->photoRect.x, geometry->photoRect.y, geometry->photoRect.width, geometry->photoRect.height);
    // A photo without padding is encoded straight from its rows; the picture is never drawn whole.
    if (photo.format() == QImage::Format_RGB32) {
        // A photo in another pixel format is drawn whole below even when it has no padding.
        if (auto picture = shotCardPicture(photo.size(), metadata, configuration)) {
            ExportJob job{ImageSource{photo, iccProfile}, {{*picture}}, {}};
            job.sink.tags = shotCardTags(sourceBytes);
            // Moving is fine here because this branch returns; the map is not needed below.
            job.sink.gainMap = std::move(gainMap);
            return job;
        }
    }
    const auto rendered = ShotCardRenderer::renderShotCardImage(photo, metadata, configuration, iccProfile);
    if (!rendered)
        return std::nullopt;
    // Strip and padding are already pixels of the rendered image, so the plan simply takes all of
    // it, without a footer.
    ExportJob job{ImageSource{*rendered, iccProfile}, ExportPlan::whole(rendered->size()), {}};
    job.sink.tags = shotCardTags(sourceBytes);
    job.sink.gainMap = std::move(gainMap);
    return job;
}

ExportResult exportShotCard(const QImage &photo, const ShotCardMetadata &metadata,
                            const ShotCardConfiguration &configuration, const std::optional<QByteArray> &sourceBytes,
                            const QByteArray &iccProfile, const std::optional<ExportGainMap> &gainMap)
{
    const std::optional<ExportJob> job = shotCardJob(photo, iccProfile, metadata, configuration, sourceBytes, gainMap);
    if (!job)
        return {};
    return writeExport(*job, {exportFeatureName(Tool::shotCard, ExportAction::save), {}});
}

} // namespace vistrel
