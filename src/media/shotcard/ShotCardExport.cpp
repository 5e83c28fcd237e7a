#include "media/shotcard/ShotCardExport.h"

#include "core/shotcard/ShotCardGeometry.h"
#include "media/AtomicFile.h"
#include "media/export/ExportFailureReport.h"
#include "media/export/ExportFileOutcome.h"
#include "media/export/ExportMetadata.h"
#include "media/export/ExportWriter.h"
#include "media/export/JpegCanvasWriter.h"
#include "media/shotcard/ShotCardRenderer.h"

#include <QFile>

#include <unistd.h>

namespace vistrel {

QString shotCardSoftwareName() { return QStringLiteral("Vistrel ") + QStringLiteral(VISTREL_VERSION); }

namespace {

// The picture as a canvas the encoders read row by row: the photo at its own size in the top left
// corner, the strip drawn on its own below it. None when padding scales the photo.
std::optional<JpegCanvas> shotCardCanvas(QSize photo, const ShotCardMetadata &metadata,
                                         const ShotCardConfiguration &configuration,
                                         const std::optional<QByteArray> &sourceBytes, const QByteArray &iccProfile)
{
    const auto geometry = makeShotCardGeometry({double(photo.width()), double(photo.height())}, configuration.padding);
    if (!geometry || geometry->pad != 0 || geometry->photoRect.x != 0 || geometry->photoRect.y != 0 ||
        geometry->photoRect.width != photo.width() || geometry->photoRect.height != photo.height() ||
        geometry->stripRect.y != photo.height())
        return std::nullopt;
    JpegCanvas canvas;
    canvas.region = QRect(QPoint(), photo);
    canvas.size = QSize(int(geometry->canvas.width), int(geometry->canvas.height));
    canvas.fill = [](const QByteArray &) { return QColor(Qt::white); }; // no row shows it
    canvas.footer = [photo, metadata, configuration](const QByteArray &profile) {
        return ShotCardRenderer::renderShotCardStrip(photo, profile, metadata, configuration).value_or(QImage());
    };
    canvas.metadata =
        buildExportMetadata(sourceBytes, shotCardSoftwareName(), canvas.size.width(), canvas.size.height());
    canvas.metadata.icc = iccProfile;
    return canvas;
}

// The picture streamed from the photo's rows into its file, with writeJPEGWithMetadata's reports;
// nothing (nothing written, nothing reported) when it has to be drawn whole.
std::optional<QList<QUrl>> writePicture(const QImage &photo, const JpegCanvas &canvas, const QString &featureName)
{
    const std::optional<QString> folder = makeExportDirectory(featureName);
    if (!folder)
        return QList<QUrl>();
    const QString path = *folder + QLatin1Char('/') + exportFileName(featureName, 1);
    const std::optional<AtomicWriteResult> result = writeCanvasFile(photo, canvas, path);
    if (!result) {
        ::rmdir(QFile::encodeName(*folder).constData()); // still empty: the general path makes its own
        return std::nullopt;
    }
    if (result->stage == AtomicWriteResult::Stage::create) {
        ExportFailureReport::destinationCreation(featureName, path);
        return QList<QUrl>();
    }
    if (!result->ok()) {
        ExportFailureReport::destinationFinalize(featureName, path);
        return QList<QUrl>();
    }
    return QList<QUrl>{QUrl::fromLocalFile(path)};
}

} // namespace

QList<QUrl> exportShotCard(const QImage &photo, const ShotCardMetadata &metadata,
                           const ShotCardConfiguration &configuration, const std::optional<QByteArray> &sourceBytes,
                           const QByteArray &iccProfile)
{
    const QString featureName = exportFeatureName(Tool::shotCard, ExportAction::save);
    // A photo without padding is encoded straight from its rows; the picture is never drawn whole.
    if (photo.format() == QImage::Format_RGB32) {
        if (const auto canvas = shotCardCanvas(photo.size(), metadata, configuration, sourceBytes, iccProfile)) {
            if (auto files = writePicture(photo, *canvas, featureName))
                return *files;
        }
    }
    const auto rendered = ShotCardRenderer::renderShotCardImage(photo, metadata, configuration, iccProfile);
    if (!rendered)
        return {};
    return writeJPEGWithMetadata(*rendered, sourceBytes, shotCardSoftwareName(), featureName, iccProfile);
}

std::optional<QList<QUrl>> exportShotCardFromJpeg(const QByteArray &jpeg, QSize photo, const ShotCardMetadata &metadata,
                                                  const ShotCardConfiguration &configuration, QString *unreadable)
{
    const auto canvas = shotCardCanvas(photo, metadata, configuration, jpeg, {}); // the file's own profile
    if (!canvas)
        return std::nullopt;
    return writeJPEGOnCanvas(jpeg, *canvas, exportFeatureName(Tool::shotCard, ExportAction::save), {}, unreadable);
}

} // namespace vistrel
