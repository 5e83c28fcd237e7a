#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"
#include "media/export/ExportResult.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QUrl>

#include <QThreadPool>

#include <functional>
#include <optional>

namespace vistrel {

// The media steps of the ShotCard view model, each a replaceable function so tests can stand in
// for the real media layer, and the pools the metadata is read and the card exported on. Empty
// functions take the media layer's own; no pool takes Qt's global one. The settings store and the
// photo library come with the app's services.
struct ShotCardViewModelDependencies {
    using ReadMetadata = std::function<ShotCardMetadata(const QByteArray &bytes)>;
    // The photo's profile as stored (Photo::iccProfile) and its gain map, which the card keeps, come last.
    using ExportShotCard =
        std::function<ExportResult(const QImage &photo, const ShotCardMetadata &, const ShotCardConfiguration &,
                                   const std::optional<QByteArray> &sourceBytes, const QByteArray &iccProfile,
                                   const std::optional<ExportGainMap> &gainMap)>;

    ReadMetadata readMetadata;           // runs off the main thread, on metadataPool
    QThreadPool *metadataPool = nullptr; // not owned; must outlive the view model's reads
    ExportShotCard exportShotCard;       // runs off the main thread, on exportPool
    QThreadPool *exportPool = nullptr;   // not owned; must outlive the view model's exports
};

} // namespace vistrel
