#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/export/ToolExport.h"
#include "app/tools/shotcard/ShotCardViewModelDependencies.h"
#include "core/shotcard/ShotCardDefaultsStorage.h"
#include "core/shotcard/ShotCardLayout.h"
#include "media/Photo.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vistrel {

// The ShotCard screen's state: the picked photo and its metadata, the strip settings (written to
// the settings store on every change), and the share and save actions with their toasts.
class ShotCardViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the app with its services and handed to the ShotCard screen.")

    Q_PROPERTY(bool isImageSelected READ isImageSelected NOTIFY selectedImageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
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

    Q_PROPERTY(QList<QUrl> shareItems READ shareItems NOTIFY shareItemsChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet NOTIFY showShareSheetChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage WRITE setToastMessage NOTIFY toastMessageChanged)
    Q_PROPERTY(bool exporting READ isExporting NOTIFY exportingChanged)

public:
    explicit ShotCardViewModel(ShotCardViewModelDependencies dependencies, QObject *parent = nullptr);
    ~ShotCardViewModel() override;

    const ShotCardMetadata &metadata() const { return m_metadata; }
    void setMetadata(const ShotCardMetadata &metadata);
    const ShotCardConfiguration &configuration() const { return m_configuration; }
    // Assigns and writes the settings; observers hear of it only when they really changed.
    void updateConfiguration(const ShotCardConfiguration &configuration);
    ShotCardDefaultsStorage &storage() { return m_storage; }
    const std::optional<QByteArray> &sourceImageData() const { return m_sourceImageData; }
    const std::optional<QImage> &selectedImage() const { return m_selectedImage; }
    ShotCardLayout layout() const { return makeShotCardLayout(m_metadata, m_configuration); }

    bool isImageSelected() const { return m_selectedImage.has_value(); }
    bool isLoading() const { return m_loading; }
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

    // The toast and the share sheet, kept by the export flow.
    QList<QUrl> shareItems() const { return m_export.shareItems(); }
    bool showShareSheet() const { return m_export.showShareSheet(); }
    QString toastMessage() const { return m_export.toastMessage(); }
    void setToastMessage(const QString &message) { m_export.setToastMessage(message); }
    // Whether an export runs: the screen disables its actions and shows progress.
    bool isExporting() const { return m_export.isExporting(); }

    // Starts loading a newly picked photo (a local file); an empty URL clears the photo. A newer
    // pick always wins over an older one still loading; the previous photo and its metadata stay
    // until the new one has decoded, and a pick that fails to decode changes nothing.
    Q_INVOKABLE void loadPhoto(const QUrl &file);
    void loadPhotoFile(const QString &path);
    // A photo decoded elsewhere (the screen's photo loader): it replaces the current one at once,
    // and its metadata is read from its bytes on the load pool. A share or save asked for
    // meanwhile runs once the metadata is there, so that the strip is this photo's.
    void setPhoto(const Photo &photo);

    // Renders, writes the picture (on a worker, from the photo and settings of the call) and opens
    // the share sheet; toast "Unable to share" on failure. Ignored while an export runs.
    Q_INVOKABLE void share();
    // Renders, writes the picture (on a worker) and adds it to the photo library. Ignored while an
    // export runs.
    Q_INVOKABLE void save();
    // The share sheet was closed.
    Q_INVOKABLE void shareSheetDismissed();

signals:
    void selectedImageChanged();
    void loadingChanged();
    void readingMetadataChanged();
    void metadataChanged();
    void configurationChanged();
    void layoutChanged();
    void shareItemsChanged();
    void showShareSheetChanged();
    void toastMessageChanged();
    void exportingChanged();
    // A share or save has delivered: the sheet opened, the file went to the library, or the
    // failure toast shows.
    void exportFinished();
    // Review hook: the app shell connects this to its review policy (feature "shotCard", trigger
    // "share" or "save"); nothing here decides whether a review is asked for.
    void reviewRequested(const QString &feature, const QString &trigger);

private:
    void exportShotCard(ExportAction action);
    void setSelectedImage(std::optional<QImage> image);
    void setLoading(bool loading);
    void setReadingMetadata(bool reading);
    // Puts a photo (or none) on screen with its metadata, or marks the metadata as being read when
    // there is none yet. Returns the photo's generation.
    quint64 placePhoto(const std::optional<Photo> &photo, const std::optional<ShotCardMetadata> &metadata);

    ShotCardViewModelDependencies m_dependencies;
    ShotCardDefaultsStorage m_storage;
    ShotCardMetadata m_metadata;
    ShotCardConfiguration m_configuration;
    ToolExport m_export;
    std::optional<QImage> m_selectedImage;
    std::optional<QByteArray> m_sourceImageData;
    QByteArray m_iccProfile; // the selected photo's, as stored
    bool m_loading = false;
    bool m_readingMetadata = false;
    std::optional<ExportAction> m_actionAfterMetadata;
    quint64 m_loadGeneration = 0;  // a finished load counts only if no newer one started
    quint64 m_photoGeneration = 0; // a metadata read counts only for the photo still on screen
};

} // namespace vistrel
