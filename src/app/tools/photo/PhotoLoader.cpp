#include "app/tools/photo/PhotoLoader.h"

#include "app/tools/photo/ImageFileTypes.h"
#include "app/tools/photo/PhotoLoadJob.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace vistrel {
namespace {

// The files a file manager copied: its URI list; GNOME's Files also as "copy" or "cut" and the URIs,
// one a line; or a single path or file URL as text.
QList<QUrl> copiedFileUrls(const QMimeData &data)
{
    if (data.hasUrls())
        return data.urls();
    const QString gnome = QStringLiteral("x-special/gnome-copied-files");
    if (data.hasFormat(gnome)) {
        const QList<QByteArray> lines = data.data(gnome).split('\n');
        QList<QUrl> urls;
        for (qsizetype i = 1; i < lines.size(); ++i) // the first line says "copy" or "cut"
            urls.append(QUrl::fromEncoded(lines[i].trimmed()));
        return urls;
    }
    if (data.hasText()) {
        const QString text = data.text().trimmed();
        if (text.startsWith(QLatin1String("file://")))
            return {QUrl(text)};
        if (text.startsWith(QLatin1Char('/')) && !text.contains(QLatin1Char('\n')))
            return {QUrl::fromLocalFile(text)};
    }
    return {};
}

} // namespace

// The link between the loader and its workers. A worker posts its results to the loader through
// it; once the loader is gone nothing is posted (and Qt drops what was posted but not delivered).
struct PhotoLoader::Channel {
    std::mutex mutex;
    PhotoLoader *owner = nullptr;
    // The latest pick, and the pick whose preview is on screen: the only picks whose work is wanted.
    std::atomic<quint64> latestPick{0};
    std::atomic<quint64> shownPick{0};

    bool wants(quint64 pick) const { return latestPick.load() == pick || shownPick.load() == pick; }

    void post(const std::function<void(PhotoLoader *)> &deliver)
    {
        std::lock_guard lock(mutex);
        if (PhotoLoader *loader = owner)
            QMetaObject::invokeMethod(
                loader, [loader, deliver] { deliver(loader); }, Qt::QueuedConnection);
    }
};

PhotoLoader::PhotoLoader(std::shared_ptr<PreferenceStore> standardStore, QThreadPool *pool, QObject *parent)
    : QObject(parent)
    , m_store(std::move(standardStore))
    , m_pool(pool ? pool : QThreadPool::globalInstance())
    , m_channel(std::make_shared<Channel>())
    , m_run(runPhotoLoad)
{
    m_channel->owner = this;
}

void PhotoLoader::setPreferences(std::shared_ptr<PreferenceStore> standardStore)
{
    m_store = std::move(standardStore);
    emit lastFolderChanged();
}

PhotoLoader::~PhotoLoader()
{
    std::lock_guard lock(m_channel->mutex);
    m_channel->owner = nullptr;
    m_channel->latestPick = 0;
    m_channel->shownPick = 0;
}

void PhotoLoader::openUrl(const QUrl &url) { openFile(ImageFileTypes::localPath(url)); }

void PhotoLoader::openFile(const QString &path)
{
    PhotoSource source;
    source.path = path;
    // A URL of another kind (http, ...) is a pick too: it replaces the pick before it, and fails.
    start(std::move(source), path, path.isEmpty() ? std::optional(QStringLiteral("not a local file")) : std::nullopt);
}

void PhotoLoader::openBytes(const QByteArray &encoded)
{
    PhotoSource source;
    source.bytes = encoded;
    start(std::move(source), {});
}

void PhotoLoader::openImage(const QImage &image)
{
    PhotoSource source;
    source.image = image;
    start(std::move(source), {});
}

void PhotoLoader::setLoadRun(LoadRun run) { m_run = std::move(run); }

bool PhotoLoader::openClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return false;
    for (const QUrl &url : copiedFileUrls(*data)) {
        if (isOpenableUrl(url)) {
            openUrl(url);
            return true;
        }
    }
    if (data->hasFormat(QStringLiteral("image/png"))) {
        if (const QByteArray png = data->data(QStringLiteral("image/png")); !png.isEmpty()) {
            openBytes(png);
            return true;
        }
    }
    if (data->hasImage()) {
        if (const QImage image = qvariant_cast<QImage>(data->imageData()); !image.isNull()) {
            openImage(image);
            return true;
        }
    }
    return false;
}

bool PhotoLoader::isOpenableUrl(const QUrl &url) { return ImageFileTypes::isOpenableUrl(url); }

QStringList PhotoLoader::nameFilters() { return ImageFileTypes::nameFilters(); }

QUrl PhotoLoader::lastFolder() const
{
    if (const auto stored = m_store ? m_store->text(lastFolderKey) : std::nullopt) {
        QUrl folder(QString::fromStdString(*stored));
        if (folder.isLocalFile() && QFileInfo(folder.toLocalFile()).isDir())
            return folder;
    }
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

void PhotoLoader::start(PhotoSource source, const QString &path, const std::optional<QString> &refusal)
{
    const quint64 pick = ++m_pick;
    m_channel->latestPick = pick;
    m_pickPending = true;
    const QString name = QFileInfo(path).fileName();
    if (refusal) {
        applyFailure(pick, *refusal);
        return;
    }
    updateLoading();
    std::shared_ptr<Channel> channel = m_channel;
    m_pool->start([channel, pick, path, name, run = m_run, source = std::move(source)] {
        PhotoLoadSteps steps;
        steps.superseded = [&] { return !channel->wants(pick); };
        steps.previewDecoded = [&](const PhotoPreview &preview) {
            channel->post([pick, preview](PhotoLoader *loader) { loader->applyPreview(pick, preview); });
        };
        steps.photoDecoded = [&](const Photo &photo) {
            channel->post([pick, photo, path](PhotoLoader *loader) { loader->applyPhoto(pick, photo, path); });
        };
        steps.failed = [&](QString reason) {
            if (!name.isEmpty())
                reason = QStringLiteral("%1: %2").arg(name, reason);
            channel->post([pick, reason](PhotoLoader *loader) { loader->applyFailure(pick, reason); });
        };
        run(source, steps);
    });
}

void PhotoLoader::applyPreview(quint64 pick, const PhotoPreview &preview)
{
    if (pick != m_pick)
        return; // a later pick replaced this one before it reached the screen
    show({preview.image, preview.photoSize, {}, false}, pick);
    updateLoading();
    emit previewReady();
}

void PhotoLoader::applyPhoto(quint64 pick, const Photo &photo, const QString &path)
{
    // The full photo of the preview on screen completes it, even when a later pick has not shown
    // anything yet; any other earlier pick's photo is dropped.
    if (pick != m_shownPick)
        return;
    if (pick == m_pick)
        m_pickPending = false;
    Shown complete = m_shown;
    complete.photo = photo;
    complete.fullReady = true;
    m_complete = complete;
    bool folderChanged = false;
    if (!path.isEmpty() && m_store) {
        const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
        folderChanged = folder != lastFolder();
        m_store->setText(lastFolderKey, folder.toString(QUrl::FullyEncoded).toStdString());
    }
    show(complete, pick);
    emit photoReady(photo);
    updateLoading();
    if (folderChanged)
        emit lastFolderChanged();
}

void PhotoLoader::applyFailure(quint64 pick, const QString &reason)
{
    if (pick != m_pick && pick != m_shownPick)
        return;
    if (pick == m_pick)
        m_pickPending = false;
    // The preview of this pick is on screen without its photo: put back the last whole state.
    if (pick == m_shownPick)
        show(m_complete, 0);
    updateLoading();
    emit loadFailed(reason);
}

void PhotoLoader::show(const Shown &shown, quint64 pick)
{
    const bool hadPhoto = hasPhoto();
    const bool previewSame = shown.preview.cacheKey() == m_shown.preview.cacheKey();
    const bool sizeSame = shown.photoSize == m_shown.photoSize;
    const bool fullSame = shown.fullReady == m_shown.fullReady;
    m_shown = shown;
    m_shownPick = pick;
    m_channel->shownPick = pick;
    if (!previewSame)
        emit previewChanged();
    if (!sizeSame)
        emit photoSizeChanged();
    if (hadPhoto != hasPhoto())
        emit hasPhotoChanged();
    if (!fullSame)
        emit fullReadyChanged();
}

void PhotoLoader::updateLoading()
{
    const bool loading = m_pickPending || (hasPhoto() && !m_shown.fullReady);
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

} // namespace vistrel
