#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/frame/ToolViewModel.h"
#include "app/tools/shotcard/ShotCardViewModelDependencies.h"
#include "core/shotcard/ShotCardDefaultsStorage.h"
#include "core/shotcard/ShotCardLayout.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

template <typename T> class QFutureWatcher;

namespace vistrel {

// The ShotCard screen's state: the photo (from the screen's loader) and its metadata, the strip
// settings (written to the settings store on every change), and the share and save actions with
// their toasts.
class ShotCardViewModel : public vistrel::ToolViewModel {
    Q_OBJECT
    QML_ELEMENT

    // The photo's metadata is being read: the strip still shows the previous photo's.
    Q_PROPERTY(bool readingMetadata READ isReadingMetadata NOTIFY readingMetadataChanged)
    Q_PROPERTY(bool hasDisplayableMetadata READ hasDisplayableMetadata NOTIFY metadataChanged)

    // The strip as the preview draws it.
    Q_PROPERTY(QString brand READ brand NOTIFY layoutChanged)
    Q_PROPERTY(QString cameraName READ cameraName NOTIFY layoutChanged)
    Q_PROPERTY(QString settingsLine READ settingsLine NOTIFY layoutChanged)
    Q_PROPERTY(QString handle READ handle NOTIFY layoutChanged)

    // The settings; each assignment goes through updateConfiguration.
    Q_PROPERTY(QString userHandle READ userHandle WRITE setUserHandle NOTIFY configurationChanged)
    Q_PROPERTY(QString padding READ padding WRITE setPadding NOTIFY configurationChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY configurationChanged)
    Q_PROPERTY(
        QString cameraInfoAlignment READ cameraInfoAlignment WRITE setCameraInfoAlignment NOTIFY configurationChanged)
    Q_PROPERTY(bool showCameraInfo READ showCameraInfo WRITE setShowCameraInfo NOTIFY configurationChanged)
    Q_PROPERTY(bool showExif READ showExif WRITE setShowExif NOTIFY configurationChanged)
    Q_PROPERTY(bool showCreator READ showCreator WRITE setShowCreator NOTIFY configurationChanged)
    Q_PROPERTY(QAbstractItemModel *paddingOptions READ paddingOptions CONSTANT)
    Q_PROPERTY(QAbstractItemModel *alignmentOptions READ alignmentOptions CONSTANT)

    OptionListModel *m_paddingOptions = new OptionListModel(paddingOptionList(), this);
    OptionListModel *m_alignmentOptions = new OptionListModel(alignmentOptionList(), this);

public:
    explicit ShotCardViewModel(AppServices *services = nullptr, ShotCardViewModelDependencies dependencies = {},
                               QObject *parent = nullptr);
    ~ShotCardViewModel() override;

    const ShotCardMetadata &metadata() const { return m_metadata; }
    void setMetadata(const ShotCardMetadata &metadata);
    const ShotCardConfiguration &configuration() const { return m_configuration; }
    // Assigns and writes the settings; observers hear of it only when they really changed.
    void updateConfiguration(const ShotCardConfiguration &configuration);
    ShotCardDefaultsStorage &storage() { return m_storage; }
    const std::optional<QByteArray> &sourceImageData() const { return m_sourceImageData; }
    ShotCardLayout layout() const { return makeShotCardLayout(m_metadata, m_configuration); }

    bool isReadingMetadata() const { return m_readingMetadata; }
    bool hasDisplayableMetadata() const { return vistrel::hasDisplayableMetadata(m_metadata); }
    QString brand() const;
    QString cameraName() const;
    QString settingsLine() const;
    QString handle() const;

    QString userHandle() const;
    void setUserHandle(const QString &handle);
    QString padding() const;
    void setPadding(const QString &padding);
    QColor background() const;
    void setBackground(const QColor &color);
    QString cameraInfoAlignment() const;
    void setCameraInfoAlignment(const QString &edge);
    // The paddings in order: raw value and name.
    OptionListModel *paddingOptions() const { return m_paddingOptions; }
    static QList<OptionListModel::Option> paddingOptionList();
    // The camera-info edges in order: raw value, name and the alignment button's symbol.
    OptionListModel *alignmentOptions() const { return m_alignmentOptions; }
    static QList<OptionListModel::Option> alignmentOptionList();
    bool showCameraInfo() const { return m_configuration.showCameraInfo; }
    void setShowCameraInfo(bool show);
    bool showExif() const { return m_configuration.showExif; }
    void setShowExif(bool show);
    bool showCreator() const { return m_configuration.showCreator; }
    void setShowCreator(bool show);

    // The photo replaces the current one at once, and its metadata is read from its bytes on the
    // metadata pool; a read still running for an earlier photo is dropped. A share or save asked
    // for meanwhile runs once the metadata is there, so that the strip is this photo's.
    void setPhoto(const Photo &photo) override;

    // Renders and writes the picture (on a worker, from the photo and settings of the call), then
    // opens the share sheet ("Unable to share" on failure) or adds it to the photo library.
    // Ignored without a photo or while an export runs.
    void share();
    void save();

signals:
    void readingMetadataChanged();
    void metadataChanged();
    void configurationChanged();
    void layoutChanged();

protected:
    void servicesAttached(const AppEnvironment &environment) override;
    void runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement) override;

private:
    void exportShotCard(ExportAction action);
    void setReadingMetadata(bool reading);

    ShotCardViewModelDependencies m_dependencies;
    ShotCardDefaultsStorage m_storage{nullptr};
    ShotCardMetadata m_metadata;
    ShotCardConfiguration m_configuration = m_storage.configuration.defaultValue();
    std::optional<QByteArray> m_sourceImageData;
    bool m_readingMetadata = false;
    // The read of the photo on screen; an earlier photo's is dropped with its watcher.
    QPointer<QFutureWatcher<ShotCardMetadata>> m_metadataRead;
    std::optional<ExportAction> m_actionAfterMetadata;
};

} // namespace vistrel
