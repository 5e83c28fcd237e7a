#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/export/ToolExport.h"
#include "core/storage/PreferenceStore.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/Photo.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QThreadPool;

namespace vistrel {

// The Panorama screen's model: slide count and slide shape (remembered), and the share and save
// exports of the slides.
class PanoramaViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with its preferences store")

    Q_PROPERTY(int partCount READ partCountValue WRITE setPartCountValue NOTIFY partCountChanged)
    Q_PROPERTY(QAbstractItemModel *partCountOptions READ partCountOptions CONSTANT)
    Q_PROPERTY(QString aspectRatio READ aspectRatioRawValue WRITE setAspectRatioRawValue NOTIFY aspectRatioChanged)
    Q_PROPERTY(QString aspectRatioLabel READ aspectRatioLabel NOTIFY aspectRatioChanged)
    Q_PROPERTY(QAbstractItemModel *aspectRatioOptions READ aspectRatioOptions CONSTANT)
    Q_PROPERTY(double canvasAspectRatio READ canvasAspect NOTIFY canvasAspectRatioChanged)
    Q_PROPERTY(double tallestCanvasAspectRatio READ tallestCanvasAspect CONSTANT)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(QList<QUrl> shareItems READ shareItems WRITE setShareItems NOTIFY shareItemsChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet WRITE setShowShareSheet NOTIFY showShareSheetChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage WRITE setToastMessage NOTIFY toastMessageChanged)
    Q_PROPERTY(bool exporting READ isExporting NOTIFY exportingChanged)

    OptionListModel *m_partCountOptions = new OptionListModel(partCountOptionList(), this);
    OptionListModel *m_aspectRatioOptions = new OptionListModel(aspectRatioOptionList(), this);

public:
    explicit PanoramaViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target = {},
                               QObject *parent = nullptr, QThreadPool *exportPool = nullptr);

    PanoramaPartCount partCount() const { return m_partCount; }
    void setPartCount(PanoramaPartCount partCount);
    int partCountValue() const { return rawValue(m_partCount); }
    void setPartCountValue(int value);
    // The slide counts in order: the count (an int) and its text.
    OptionListModel *partCountOptions() const { return m_partCountOptions; }
    static QList<OptionListModel::Option> partCountOptionList();

    PanoramaAspectRatio aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(PanoramaAspectRatio aspectRatio);
    QString aspectRatioRawValue() const;
    void setAspectRatioRawValue(const QString &raw);
    QString aspectRatioLabel() const;
    // The slide shapes in order: raw value and chip text ("16:9").
    OptionListModel *aspectRatioOptions() const { return m_aspectRatioOptions; }
    static QList<OptionListModel::Option> aspectRatioOptionList();

    double canvasAspect() const { return canvasAspectRatio(m_aspectRatio, m_partCount); }
    // The narrowest canvas any slide count and ratio make (width / height).
    static double tallestCanvasAspect();

    // The photo the exports cut from, and its two exports: the slides, left to right, to the share
    // sheet or to the photo library. The viewport forms use the photo of setPhoto, if any. The
    // images are made and written on a worker (exportPool; none: Qt's global pool, which must
    // outlive them) from the photo, viewport and options of the call; a call while an export runs
    // is ignored. A save that reaches the library asks for a review ("save").
    void setPhoto(const Photo &photo) { m_export.setPhoto(photo.image, photo.iccProfile); }
    bool hasPhoto() const { return m_export.hasPhoto(); }
    void share(const QImage &photo, const ViewportPlacement &placement);
    void save(const QImage &photo, const ViewportPlacement &placement);
    Q_INVOKABLE void share(const QSizeF &viewportSize, double scale, const QSizeF &offset);
    Q_INVOKABLE void save(const QSizeF &viewportSize, double scale, const QSizeF &offset);

    PanoramaDefaultsStorage &storage() { return m_storage; }

    // The toast and the share sheet, kept by the export flow.
    QList<QUrl> shareItems() const { return m_export.shareItems(); }
    void setShareItems(const QList<QUrl> &items) { m_export.setShareItems(items); }
    bool showShareSheet() const { return m_export.showShareSheet(); }
    void setShowShareSheet(bool show) { m_export.setShowShareSheet(show); }
    QString toastMessage() const { return m_export.toastMessage(); }
    void setToastMessage(const QString &message) { m_export.setToastMessage(message); }
    // Whether an export runs: the screen disables its actions and shows progress.
    bool isExporting() const { return m_export.isExporting(); }
    // The share sheet was closed: its files are let go and a review may be asked for ("share").
    Q_INVOKABLE void dismissShareSheet() { m_export.dismissShareSheet(); }

signals:
    void partCountChanged();
    void aspectRatioChanged();
    void canvasAspectRatioChanged();
    void photoChanged();
    void shareItemsChanged();
    void showShareSheetChanged();
    void toastMessageChanged();
    void exportingChanged();
    // A share or save has delivered: the sheet opened, the files went to the library, or the
    // failure toast shows.
    void exportFinished();
    // Feature "panorama", trigger "save" or "share": the screen hands it to the review policy.
    void reviewRequested(const QString &feature, const QString &trigger);

private:
    void exportSlides(const QImage &photo, const ViewportPlacement &placement, ExportAction action);
    std::string optionsText() const;

    PanoramaDefaultsStorage m_storage;
    ToolExport m_export;
    PanoramaPartCount m_partCount;
    PanoramaAspectRatio m_aspectRatio;
};

} // namespace vistrel
