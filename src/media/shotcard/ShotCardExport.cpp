#include "media/shotcard/ShotCardExport.h"

#include "media/ExportWriter.h"
#include "media/shotcard/ShotCardRenderer.h"

namespace vistrel {

QString shotCardSoftwareName() { return QStringLiteral("Vistrel ") + QStringLiteral(VISTREL_VERSION); }

QList<QUrl> exportShotCard(const QImage &photo, const ShotCardMetadata &metadata,
                           const ShotCardConfiguration &configuration, const std::optional<QByteArray> &sourceBytes)
{
    const auto rendered = ShotCardRenderer::renderShotCardImage(photo, metadata, configuration);
    if (!rendered)
        return {};
    return writeJPEGWithMetadata(*rendered, sourceBytes, shotCardSoftwareName(),
                                 exportFeatureName(Tool::shotCard, ExportAction::save));
}

} // namespace vistrel
