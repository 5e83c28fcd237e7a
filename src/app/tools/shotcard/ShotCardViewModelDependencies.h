#pragma once

#include "core/shotcard/ShotCardConfiguration.h"
#include "core/shotcard/ShotCardMetadata.h"
#include "core/storage/PreferenceStore.h"
#include "media/ImageDecoder.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace vistrel {

// What the ShotCard view model needs from outside: the settings store and the media steps, each a
// replaceable function so tests can stand in for the real media layer. Empty functions take the
// media layer's own.
struct ShotCardViewModelDependencies {
    using LoadPhoto = std::function<DecodeResult(const QString &path)>;
    using ReadMetadata = std::function<ShotCardMetadata(const QByteArray &bytes)>;
    using ExportShotCard =
        std::function<QList<QUrl>(const QImage &photo, const ShotCardMetadata &, const ShotCardConfiguration &,
                                  const std::optional<QByteArray> &sourceBytes)>;
    using SaveToLibrary = std::function<void(const QList<QUrl> &files, std::function<void(bool success)> completion)>;

    std::shared_ptr<PreferenceStore> suite; // the "<bundle id>.storage" domain
    LoadPhoto loadPhoto;                    // runs off the main thread
    ReadMetadata readMetadata;              // runs off the main thread
    ExportShotCard exportShotCard;
    SaveToLibrary saveToLibrary; // completion on the main thread
};

} // namespace vistrel
