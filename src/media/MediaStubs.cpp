// Placeholder definitions of the media interface so that the layers above can link while the
// media layer is written. Each is replaced by its real file.
#include "media/ExportWriter.h"
#include "media/ImageDecoder.h"
#include "media/PhotoLibrary.h"
#include "media/RegionRenderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

namespace vistrel {

// Both decoders ignore their input and return no photo plus an error text, so callers run their
// failure path.
DecodeResult decodePhoto(const QByteArray &, const DecodeOptions &) { return {std::nullopt, QStringLiteral("not implemented")}; }
DecodeResult loadPhotoFile(const QString &, const DecodeOptions &) { return {std::nullopt, QStringLiteral("not implemented")}; }
// Only builds the path; the folder itself is not created here.
QString exportsRoot() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/vistrel/tmp/vistrel-exports"); }
QString exportFilePrefix(const QString &) { return QStringLiteral("square"); }
std::optional<QString> exportFeatureKey(const QString &) { return std::nullopt; }
// No folder means no export: a caller has to handle the empty optional before it writes anything.
std::optional<QString> makeExportDirectory(const QString &) { return std::nullopt; }
QList<QUrl> writeJPEGFiles(const QList<QImage> &, const QString &) { return {}; }
QList<QUrl> writeJPEGWithMetadata(const QImage &, const std::optional<QByteArray> &, const QString &, const QString &) { return {}; }
void removeExportedFiles(const QList<QUrl> &) {}
void clearExportsFolder() {}
// The zero timer runs the completion from the event loop, after this function has returned, and
// always with false. Callers must not expect the answer before the call ends.
void saveToPhotoLibrary(const QList<QUrl> &, std::function<void(bool)> completion)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [completion] { completion(false); });
}
// QImage::copy fills the parts of the rectangle outside the photo with zero pixels.
QImage renderImageRegion(const QImage &photo, const QRect &rect) { return photo.copy(rect); }

} // namespace vistrel
