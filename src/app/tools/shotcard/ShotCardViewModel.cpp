#include "app/tools/shotcard/ShotCardViewModel.h"

#include "media/ByteView.h"
#include "media/export/ExportMetadata.h"
#include "media/shotcard/ShotCardExport.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace vistrel {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

ShotCardViewModelDependencies withDefaults(ShotCardViewModelDependencies dependencies)
{
    if (!dependencies.loadPhoto)
        dependencies.loadPhoto = [](const QString &path) { return loadPhotoFile(path); };
    if (!dependencies.readMetadata)
        dependencies.readMetadata = [](const QByteArray &bytes) { return extractShotCardMetadata(byteView(bytes)); };
    if (!dependencies.exportShotCard)
        dependencies.exportShotCard = &vistrel::exportShotCard;
    if (!dependencies.loadPool)
        dependencies.loadPool = QThreadPool::globalInstance();
    if (!dependencies.exportPool)
        dependencies.exportPool = QThreadPool::globalInstance();
    return dependencies;
}

// The export flow's library is the one of the dependencies; the picture is written by exportShotCard.
ExportTarget libraryTarget(const ShotCardViewModelDependencies &dependencies)
{
    ExportTarget target;
    target.saveToLibrary = dependencies.saveToLibrary;
    return target;
}

struct LoadedPhoto {
    std::optional<Photo> photo;
    ShotCardMetadata metadata;
};

} // namespace

ShotCardViewModel::ShotCardViewModel(ShotCardViewModelDependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(withDefaults(std::move(dependencies)))
    , m_storage(m_dependencies.suite)
    , m_configuration(m_storage.configuration.value())
    , m_export(Tool::shotCard, libraryTarget(m_dependencies), m_dependencies.exportPool)
{
    connect(&m_export, &ToolExport::shareItemsChanged, this, &ShotCardViewModel::shareItemsChanged);
    connect(&m_export, &ToolExport::showShareSheetChanged, this, &ShotCardViewModel::showShareSheetChanged);
    connect(&m_export, &ToolExport::toastMessageChanged, this, &ShotCardViewModel::toastMessageChanged);
    connect(&m_export, &ToolExport::exportingChanged, this, &ShotCardViewModel::exportingChanged);
    connect(&m_export, &ToolExport::exportFinished, this, &ShotCardViewModel::exportFinished);
    connect(&m_export, &ToolExport::reviewRequested, this, [this](ReviewTrigger trigger) {
        emit reviewRequested(toQString(rawValue(Tool::shotCard)), toQString(rawValue(trigger)));
    });
    connect(this, &ShotCardViewModel::metadataChanged, this, &ShotCardViewModel::layoutChanged);
    connect(this, &ShotCardViewModel::configurationChanged, this, &ShotCardViewModel::layoutChanged);
}

ShotCardViewModel::~ShotCardViewModel() = default;

void ShotCardViewModel::setMetadata(const ShotCardMetadata &metadata)
{
    const bool changed = !(metadata == m_metadata);
    m_metadata = metadata;
    if (changed)
        emit metadataChanged();
}

void ShotCardViewModel::updateConfiguration(const ShotCardConfiguration &configuration)
{
    const bool changed = !(configuration == m_configuration);
    m_configuration = configuration;
    m_storage.configuration.set(configuration); // written on every assignment, changed or not
    if (changed)
        emit configurationChanged();
}

QString ShotCardViewModel::brand() const
{
    const auto detected = layout().brand;
    return detected ? toQString(rawValue(*detected)) : QString();
}

QString ShotCardViewModel::cameraName() const { return QString::fromStdString(layout().cameraName); }
QString ShotCardViewModel::settingsLine() const { return QString::fromStdString(layout().settingsLine); }
QString ShotCardViewModel::handle() const { return QString::fromStdString(layout().handle); }

QString ShotCardViewModel::userHandle() const { return QString::fromStdString(m_configuration.userHandle); }

void ShotCardViewModel::setUserHandle(const QString &handle)
{
    ShotCardConfiguration next = m_configuration;
    next.userHandle = handle.toStdString();
    updateConfiguration(next);
}

QString ShotCardViewModel::padding() const { return toQString(rawValue(m_configuration.padding)); }

void ShotCardViewModel::setPadding(const QString &padding)
{
    const auto value = enumFromRawValue<ShotCardPadding>(padding.toStdString());
    if (!value)
        return;
    ShotCardConfiguration next = m_configuration;
    next.padding = *value;
    updateConfiguration(next);
}

QColor ShotCardViewModel::background() const
{
    const ShotCardColor &c = m_configuration.background;
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

void ShotCardViewModel::setBackground(const QColor &color)
{
    const QColor rgb = color.toRgb();
    ShotCardConfiguration next = m_configuration;
    next.background = shotCardColorFromPlatformColor(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
    updateConfiguration(next);
}

QString ShotCardViewModel::cameraInfoAlignment() const
{
    return toQString(rawValue(m_configuration.cameraInfoAlignment));
}

QList<OptionListModel::Option> ShotCardViewModel::paddingOptionList()
{
    return enumOptions<ShotCardPadding>([](ShotCardPadding padding) {
        switch (padding) {
        case ShotCardPadding::none: return tr("None");
        case ShotCardPadding::medium: return tr("Medium");
        case ShotCardPadding::large: return tr("Large");
        }
        return QString();
    });
}

QList<OptionListModel::Option> ShotCardViewModel::alignmentOptionList()
{
    return enumOptions<ShotCardEdge>(
        [](ShotCardEdge edge) { return edge == ShotCardEdge::leading ? tr("Left") : tr("Right"); },
        [](ShotCardEdge edge) {
            return edge == ShotCardEdge::leading ? QStringLiteral("align.horizontal.left")
                                                 : QStringLiteral("align.horizontal.right");
        });
}

void ShotCardViewModel::setCameraInfoAlignment(const QString &edge)
{
    const auto value = enumFromRawValue<ShotCardEdge>(edge.toStdString());
    if (!value)
        return;
    ShotCardConfiguration next = m_configuration;
    next.cameraInfoAlignment = *value;
    updateConfiguration(next);
}

void ShotCardViewModel::setShowCameraInfo(bool show)
{
    ShotCardConfiguration next = m_configuration;
    next.showCameraInfo = show;
    updateConfiguration(next);
}

void ShotCardViewModel::setShowExif(bool show)
{
    ShotCardConfiguration next = m_configuration;
    next.showExif = show;
    updateConfiguration(next);
}

void ShotCardViewModel::setShowCreator(bool show)
{
    ShotCardConfiguration next = m_configuration;
    next.showCreator = show;
    updateConfiguration(next);
}

void ShotCardViewModel::setSelectedImage(std::optional<QImage> image)
{
    const bool changed = image.has_value() || m_selectedImage.has_value();
    m_selectedImage = std::move(image);
    if (changed)
        emit selectedImageChanged();
}

void ShotCardViewModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void ShotCardViewModel::setReadingMetadata(bool reading)
{
    if (reading == m_readingMetadata)
        return;
    m_readingMetadata = reading;
    emit readingMetadataChanged();
}

void ShotCardViewModel::loadPhoto(const QUrl &file) { loadPhotoFile(file.isEmpty() ? QString() : file.toLocalFile()); }

void ShotCardViewModel::loadPhotoFile(const QString &path)
{
    // Whatever was loading is now stale; the photo on screen stays until the new one is decoded.
    const quint64 generation = ++m_loadGeneration;
    if (path.isEmpty()) {
        setLoading(false);
        placePhoto(std::nullopt, std::nullopt);
        return;
    }
    setLoading(true);

    auto *watcher = new QFutureWatcher<LoadedPhoto>(this);
    connect(watcher, &QFutureWatcher<LoadedPhoto>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_loadGeneration)
            return; // a newer pick replaced this one
        setLoading(false);
        LoadedPhoto loaded = watcher->result();
        if (!loaded.photo || loaded.photo->isNull())
            return; // unreadable: the screen stays as it was
        placePhoto(*loaded.photo, loaded.metadata);
    });
    const auto load = m_dependencies.loadPhoto;
    const auto read = m_dependencies.readMetadata;
    watcher->setFuture(QtConcurrent::run(m_dependencies.loadPool, [load, read, path] {
        LoadedPhoto loaded;
        DecodeResult result = load(path);
        if (result.photo && !result.photo->isNull()) {
            loaded.metadata = read(result.photo->sourceBytes);
            loaded.photo = std::move(result.photo);
        }
        return loaded;
    }));
}

quint64 ShotCardViewModel::placePhoto(const std::optional<Photo> &photo,
                                      const std::optional<ShotCardMetadata> &metadata)
{
    m_actionAfterMetadata.reset(); // asked for the photo that goes
    m_sourceImageData = photo ? std::optional(photo->sourceBytes) : std::nullopt;
    m_iccProfile = photo ? photo->iccProfile : QByteArray();
    setSelectedImage(photo ? std::optional(photo->image) : std::nullopt);
    if (metadata)
        setMetadata(*metadata);
    setReadingMetadata(photo && !metadata);
    return ++m_photoGeneration;
}

void ShotCardViewModel::setPhoto(const Photo &photo)
{
    if (photo.isNull())
        return;
    ++m_loadGeneration; // a file still loading is older than this photo
    setLoading(false);
    const quint64 generation = placePhoto(photo, std::nullopt);

    auto *watcher = new QFutureWatcher<ShotCardMetadata>(this);
    connect(watcher, &QFutureWatcher<ShotCardMetadata>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_photoGeneration)
            return; // a newer photo replaced this one
        setMetadata(watcher->result());
        setReadingMetadata(false);
        if (const auto action = std::exchange(m_actionAfterMetadata, std::nullopt))
            exportShotCard(*action);
    });
    watcher->setFuture(QtConcurrent::run(m_dependencies.loadPool, [read = m_dependencies.readMetadata,
                                                                   bytes = photo.sourceBytes] { return read(bytes); }));
}

void ShotCardViewModel::exportShotCard(ExportAction action)
{
    if (!m_selectedImage || m_export.isExporting())
        return;
    if (m_readingMetadata) {
        m_actionAfterMetadata = action;
        return;
    }
    // The card carries the photo's metadata: what of it the file cannot carry is told under the toast.
    struct Written {
        QList<QUrl> files;
        bool metadataLost = false;
    };
    m_export.run(
        [render = m_dependencies.exportShotCard, image = *m_selectedImage, metadata = m_metadata,
         configuration = m_configuration, source = m_sourceImageData, iccProfile = m_iccProfile] {
            Written written{
                ToolExport::reportedFiles(Tool::shotCard, render(image, metadata, configuration, source, iccProfile)),
                false};
            written.metadataLost = !written.files.isEmpty() && !exportMetadataLosses(source).isEmpty();
            return written;
        },
        [this, action](const Written &written) {
            if (!written.files.isEmpty())
                m_export.logEvent(action); // once the picture is rendered
            m_export.deliverFiles(action, written.files, {}, {},
                                  written.metadataLost ? tr("Some metadata could not be kept") : QString());
        });
}

void ShotCardViewModel::share() { exportShotCard(ExportAction::share); }

void ShotCardViewModel::save() { exportShotCard(ExportAction::save); }

void ShotCardViewModel::shareSheetDismissed() { m_export.dismissShareSheet(); }

} // namespace vistrel
