#pragma once

#include "core/storage/PreferenceStore.h"
#include "media/Photo.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace vistrel {

struct PhotoLoadSteps;
struct PhotoPreview;
struct PhotoSource;

// Opens the photo of a tool screen from a file, the clipboard, bytes or pixels. Reading and
// decoding run on a worker; the screen gets a screen-sized preview first (previewReady), then the
// full-resolution photo (photoReady) that the export cuts. The last pick wins: results of an
// earlier pick that arrive after a later one are dropped, but for the full photo of a preview that
// is still on screen, which completes it until the later pick's preview replaces it. A failed load
// changes nothing but emitting loadFailed. The folder of the last opened file is remembered for
// the file dialog.
class PhotoLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each tool screen's model holds one")

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY hasPhotoChanged)
    Q_PROPERTY(QImage preview READ preview NOTIFY previewChanged)
    Q_PROPERTY(QSize photoSize READ photoSize NOTIFY photoSizeChanged)
    Q_PROPERTY(bool fullReady READ fullReady NOTIFY fullReadyChanged)
    Q_PROPERTY(QUrl lastFolder READ lastFolder NOTIFY lastFolderChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)

public:
    // The standard preferences domain keeps the last folder (none: no folder is remembered until
    // setPreferences). A null pool uses the global one.
    explicit PhotoLoader(std::shared_ptr<PreferenceStore> standardStore, QThreadPool *pool = nullptr,
                         QObject *parent = nullptr);
    ~PhotoLoader() override;

    void setPreferences(std::shared_ptr<PreferenceStore> standardStore);

    // A local file URL (the file dialog, a drop) or a plain path.
    Q_INVOKABLE void openUrl(const QUrl &url);
    void openFile(const QString &path);
    // The clipboard's first image file (a file manager's copied files, or a path as text), else its
    // image data (PNG bytes first, so that the photo keeps them). False, and nothing happens, when
    // it holds neither.
    Q_INVOKABLE bool openClipboard();
    void openBytes(const QByteArray &encoded);
    void openImage(const QImage &image);

    // Whether a URL names an image file the loader opens (by its name), for a drop area.
    Q_INVOKABLE static bool isOpenableUrl(const QUrl &url);
    static QStringList nameFilters();

    bool loading() const { return m_loading; }
    bool hasPhoto() const { return !m_shown.preview.isNull(); }
    QImage preview() const { return m_shown.preview; }
    QSize photoSize() const { return m_shown.photoSize; }
    bool fullReady() const { return m_shown.fullReady; }
    // The full-resolution photo of the preview on screen; null until fullReady.
    const Photo &photo() const { return m_shown.photo; }
    QUrl lastFolder() const;

    // What runs on the worker for each pick: runPhotoLoad, unless replaced (tests hold a decode back
    // or fail it after its preview with their own).
    using LoadRun = std::function<void(const PhotoSource &, const PhotoLoadSteps &)>;
    void setLoadRun(LoadRun run);

    // The key of the last folder in the standard preferences domain.
    static constexpr const char *lastFolderKey = "LastOpenedFolderKey";

signals:
    void loadingChanged();
    void hasPhotoChanged();
    void previewChanged();
    void photoSizeChanged();
    void fullReadyChanged();
    void lastFolderChanged();
    void previewReady();
    void photoReady(const vistrel::Photo &photo);
    void loadFailed(const QString &reason);

private:
    // What the screen shows: a preview, the photo's size and, once decoded, the full photo.
    struct Shown {
        QImage preview;
        QSize photoSize;
        Photo photo;
        bool fullReady = false;
    };
    struct Channel;

    // Starts a pick on the worker, or fails it at once with the refusal.
    void start(PhotoSource source, const QString &path, const std::optional<QString> &refusal = std::nullopt);
    void applyPreview(quint64 pick, const PhotoPreview &preview);
    void applyPhoto(quint64 pick, const Photo &photo, const QString &path);
    void applyFailure(quint64 pick, const QString &reason);
    void show(const Shown &shown, quint64 pick);
    void updateLoading();

    std::shared_ptr<PreferenceStore> m_store;
    QThreadPool *m_pool;
    std::shared_ptr<Channel> m_channel;
    LoadRun m_run;
    quint64 m_pick = 0;         // the latest pick
    bool m_pickPending = false; // the latest pick has neither finished nor failed
    quint64 m_shownPick = 0;    // the pick whose preview is on screen (0: none)
    bool m_loading = false;
    Shown m_shown;
    // The last state with its full photo (or the empty screen), put back when the full decode of
    // the photo on screen fails.
    Shown m_complete;
};

} // namespace vistrel
