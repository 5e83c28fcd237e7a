#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"
#include "core/storage/PreferenceStore.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportResult.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QUrl>

#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace vistrel {

// What the ShotCard view model needs from outside: the settings store, the media steps, each a
// replaceable function so tests can stand in for the real media layer, and the pools the photo is
// loaded and the card exported on. Empty functions take the media layer's own, but for the photo
// library, which the composition hands in; no pool takes Qt's global one.
struct ShotCardViewModelDependencies {
    using LoadPhoto = std::function<DecodeResult(const QString &path)>;
    using ReadMetadata = std::function<ShotCardMetadata(const QByteArray &bytes)>;
    // The photo's profile as stored (Photo::iccProfile) comes last.
    using ExportShotCard =
        std::function<ExportResult(const QImage &photo, const ShotCardMetadata &, const ShotCardConfiguration &,
                                   const std::optional<QByteArray> &sourceBytes, const QByteArray &iccProfile)>;
    using SaveToLibrary = std::function<void(const QList<QUrl> &files, std::function<void(bool success)> completion)>;

    std::shared_ptr<PreferenceStore> suite; // the "<bundle id>.storage" domain
    LoadPhoto loadPhoto;                    // runs off the main thread, on loadPool
    ReadMetadata readMetadata;              // runs off the main thread, on loadPool
    QThreadPool *loadPool = nullptr;        // not owned; must outlive the view model's loads
    ExportShotCard exportShotCard;          // runs off the main thread, on exportPool
    QThreadPool *exportPool = nullptr;      // not owned; must outlive the view model's exports
    SaveToLibrary saveToLibrary;            // completion on the main thread
};

} // namespace vistrel
