/*
 * Holds the photo's metadata and the strip's settings, and turns a share or save into a background
 * export. The settings' setters change one field in a copy of the configuration and hand it to
 * updateConfiguration, which stores it and signals a real change; metadata and settings changes
 * both lead to layoutChanged. setPhoto starts a metadata read on a pool, and an export asked for
 * during the read waits in m_actionAfterMetadata until the read's finished handler starts it. Read
 * and export work on values captured when they start, so later changes to the members do not reach
 * them.
 */
#include "app/tools/shotcard/ShotCardViewModel.h"

#include "media/TextConversion.h"
#include "media/ByteView.h"
#include "media/export/ExportMetadata.h"
#include "media/shotcard/ShotCardExport.h"
#include "media/shotcard/ShotCardMetadataReader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace vistrel {

namespace {

// Fills only the empty slots, so a caller can replace one step and keep the others. A null
// exportPool is left null here, as it is the base class that receives it.
ShotCardViewModelDependencies withDefaults(ShotCardViewModelDependencies dependencies)
{
    if (!dependencies.readMetadata)
        dependencies.readMetadata = [](const QByteArray &bytes) { return extractShotCardMetadata(byteView(bytes)); };
    if (!dependencies.exportShotCard)
        dependencies.exportShotCard = &vistrel::exportShotCard;
    if (!dependencies.metadataPool)
        dependencies.metadataPool = QThreadPool::globalInstance();
    return dependencies;
}

} // namespace

ShotCardViewModel::ShotCardViewModel(AppServices *services, ShotCardViewModelDependencies dependencies, QObject *parent)
    : ToolViewModel(Tool::shotCard, dependencies.exportPool, parent)
    , m_dependencies(withDefaults(std::move(dependencies)))
{
    // Connected before setServices, so that a settings change it brings already reaches
    // layoutChanged.
    connect(this, &ShotCardViewModel::metadataChanged, this, &ShotCardViewModel::layoutChanged);
    connect(this, &ShotCardViewModel::configurationChanged, this, &ShotCardViewModel::layoutChanged);
    setServices(services);
}

void ShotCardViewModel::servicesAttached(const AppEnvironment &environment)
{
    m_storage = ShotCardDefaultsStorage(environment.preferences.suite);
    const ShotCardConfiguration stored = m_storage.configuration.value();
    // Assigned directly, because updateConfiguration would write back the settings just read.
    // std::exchange hands out the old settings for the comparison, and the new ones are in place
    // before the signal goes out.
    if (!(std::exchange(m_configuration, stored) == stored))
        emit configurationChanged();
}

ShotCardViewModel::~ShotCardViewModel() = default;

void ShotCardViewModel::setMetadata(const ShotCardMetadata &metadata)
{
    // Compared before the assignment, after which the two would be equal.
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

// This and the three getters below build the layout anew on each call, so there is no cached strip
// to keep in step with metadata or settings.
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
    // The change is made in a copy because updateConfiguration compares its argument with
    // m_configuration: with the member changed first, the two would be equal and no signal would
    // go out.
    ShotCardConfiguration next = m_configuration;
    next.userHandle = handle.toStdString();
    updateConfiguration(next);
}

QString ShotCardViewModel::padding() const { return toQString(rawValue(m_configuration.padding)); }

void ShotCardViewModel::setPadding(const QString &padding)
{
    const auto value = enumFromRawValue<ShotCardPadding>(padding.toStdString());
    // An unknown raw value changes nothing: no write to the store and no signal.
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
        // Reached only by a value outside the cases. With no default label, the compiler can warn
        // when a new padding has no name here.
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

void ShotCardViewModel::setReadingMetadata(bool reading)
{
    // A second photo set during a read finds the flag already true, so observers hear one start
    // and, after the last read, one end.
    if (reading == m_readingMetadata)
        return;
    m_readingMetadata = reading;
    emit readingMetadataChanged();
}

void ShotCardViewModel::setPhoto(const Photo &photo)
{
    // A null photo leaves everything as it was, including a running read and an action waiting for
    // it.
    if (photo.isNull())
        return;
    m_actionAfterMetadata.reset(); // asked for the photo that goes
    m_sourceImageData = photo.sourceBytes;
    ToolViewModel::setPhoto(photo);
    setReadingMetadata(true);

    // Deleting the watcher does not stop a read already running; it only removes the connection
    // that would deliver the result. After a finished read the watcher has deleted itself, the
    // QPointer is null and the delete does nothing.
    delete m_metadataRead; // an earlier photo's read: its answer is dropped
    auto *watcher = new QFutureWatcher<ShotCardMetadata>(this);
    m_metadataRead = watcher;
    connect(watcher, &QFutureWatcher<ShotCardMetadata>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // The order matters: the export takes m_metadata and would queue itself again while
        // m_readingMetadata is true, so both are set before the waiting action runs. std::exchange
        // empties the slot, so the action runs once.
        setMetadata(watcher->result());
        setReadingMetadata(false);
        if (const auto action = std::exchange(m_actionAfterMetadata, std::nullopt))
            exportShotCard(*action);
    });
    // Set after the connection is made, so that a read that ends at once cannot finish unheard.
    // The lambda holds its own copies of the function and the bytes and does not touch the view
    // model from the pool's thread.
    watcher->setFuture(
        QtConcurrent::run(m_dependencies.metadataPool,
                          [read = m_dependencies.readMetadata, bytes = photo.sourceBytes] { return read(bytes); }));
}

// The image and placement passed in are not used: the card is rendered from m_export.photo() and
// the current settings.
void ShotCardViewModel::runExport(ExportAction action, const QImage &, const ViewportPlacement &)
{
    exportShotCard(action);
}

void ShotCardViewModel::exportShotCard(ExportAction action)
{
    if (!services() || !hasPhoto() || m_export.isExporting())
        return;
    if (m_readingMetadata) {
        // One slot, so the last request wins: share and then save during a read runs only the
        // save. The waiting action goes through the checks above again when it is started.
        m_actionAfterMetadata = action;
        return;
    }
    // The card carries the photo's metadata: what of it the file cannot carry is told under the toast.
    struct Written {
        QList<QUrl> files;
        bool metadataLost = false;
    };
    m_export.run(
        [render = m_dependencies.exportShotCard, image = m_export.photo(), metadata = m_metadata,
         configuration = m_configuration, source = m_sourceImageData, iccProfile = m_export.iccProfile(),
         gainMap = m_export.exportedGainMap(), report = m_export.failureReport()] {
            Written written{
                ToolExport::reportedFiles(report, render(image, metadata, configuration, source, iccProfile, gainMap)),
                false};
            // Losses are looked up only when files were written, so a failed export does not also
            // report lost metadata.
            written.metadataLost = !written.files.isEmpty() && !exportMetadataLosses(source).isEmpty();
            return written;
        },
        [this, action](const Written &written) {
            if (!written.files.isEmpty())
                m_export.logEvent(action); // once the picture is rendered
            // Called with an empty list too, so a failed render also ends here, but without a
            // logged event.
            m_export.deliverFiles(action, written.files, {}, {},
                                  written.metadataLost ? tr("Some metadata could not be kept") : QString());
        });
}

void ShotCardViewModel::share() { exportShotCard(ExportAction::share); }

void ShotCardViewModel::save() { exportShotCard(ExportAction::save); }

} // namespace vistrel
