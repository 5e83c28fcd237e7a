#pragma once

#include "app/shell/OptionListModel.h"
#include "core/storage/PreferenceStore.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/Photo.h"
#include "media/tools/ExportTarget.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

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
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(QList<QUrl> shareItems READ shareItems WRITE setShareItems NOTIFY shareItemsChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet WRITE setShowShareSheet NOTIFY showShareSheetChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage WRITE setToastMessage NOTIFY toastMessageChanged)

    OptionListModel *m_partCountOptions = new OptionListModel(partCountOptionList(), this);
    OptionListModel *m_aspectRatioOptions = new OptionListModel(aspectRatioOptionList(), this);

public:
    explicit PanoramaViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target = {},
                               QObject *parent = nullptr);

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

    void setPhoto(const QImage &photo);
    void setPhoto(const Photo &photo) { setPhoto(photo.image); }
    const QImage &photo() const { return m_photo; }
    bool hasPhoto() const { return !m_photo.isNull(); }

    // Writes the slides, left to right, and opens the share sheet with them.
    void share(const QImage &photo, const ViewportPlacement &placement);
    // Writes the slides and adds them to the photo library.
    void save(const QImage &photo, const ViewportPlacement &placement);
    Q_INVOKABLE void share(const QSizeF &viewportSize, double scale, const QSizeF &offset);
    Q_INVOKABLE void save(const QSizeF &viewportSize, double scale, const QSizeF &offset);

    QList<QUrl> shareItems() const { return m_shareItems; }
    void setShareItems(const QList<QUrl> &items);
    bool showShareSheet() const { return m_showShareSheet; }
    void setShowShareSheet(bool show);
    QString toastMessage() const { return m_toastMessage; }
    void setToastMessage(const QString &message);

    PanoramaDefaultsStorage &storage() { return m_storage; }

signals:
    void partCountChanged();
    void aspectRatioChanged();
    void canvasAspectRatioChanged();
    void photoChanged();
    void shareItemsChanged();
    void showShareSheetChanged();
    void toastMessageChanged();

private:
    QList<QUrl> writeSlides(const QImage &photo, const ViewportPlacement &placement, const QString &toast);
    void failExport(const QString &toast, const std::string &diagnostic, const char *domain, std::int64_t code,
                    const std::string &message);
    std::string optionsText() const;
    void logExportEvent(bool share);

    PanoramaDefaultsStorage m_storage;
    ExportTarget m_target;
    PanoramaPartCount m_partCount;
    PanoramaAspectRatio m_aspectRatio;
    QImage m_photo;
    QList<QUrl> m_shareItems;
    bool m_showShareSheet = false;
    QString m_toastMessage;
};

} // namespace vistrel
