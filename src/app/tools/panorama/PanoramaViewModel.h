#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/frame/ToolViewModel.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QThreadPool;

namespace vistrel {

// The Panorama screen's model: slide count and slide shape (remembered), and the share and save
// exports of the slides, left to right, to the share sheet or to the photo library. A save that
// reaches the library asks for a review ("save").
class PanoramaViewModel : public vistrel::ToolViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int partCount READ partCountValue WRITE setPartCountValue NOTIFY partCountChanged)
    // The slide counts in order: the count (an int) and its text.
    Q_PROPERTY(QAbstractItemModel *partCountOptions READ partCountOptions CONSTANT)
    Q_PROPERTY(QString aspectRatio READ aspectRatioRawValue WRITE setAspectRatioRawValue NOTIFY aspectRatioChanged)
    Q_PROPERTY(QString aspectRatioLabel READ aspectRatioLabel NOTIFY aspectRatioChanged)
    // The slide shapes in order: raw value and chip text ("16:9").
    Q_PROPERTY(QAbstractItemModel *aspectRatioOptions READ aspectRatioOptions CONSTANT)
    Q_PROPERTY(double canvasAspectRatio READ canvasAspect NOTIFY canvasAspectRatioChanged)
    Q_PROPERTY(double tallestCanvasAspectRatio READ tallestCanvasAspect CONSTANT)

    OptionListModel *m_partCountOptions = new OptionListModel(partCountOptionList(), this);
    OptionListModel *m_aspectRatioOptions = new OptionListModel(aspectRatioOptionList(), this);

public:
    // The images are made and written on exportPool (none: Qt's global pool, which must outlive
    // them).
    explicit PanoramaViewModel(AppServices *services = nullptr, QThreadPool *exportPool = nullptr,
                               QObject *parent = nullptr);

    PanoramaPartCount partCount() const { return m_partCount; }
    void setPartCount(PanoramaPartCount partCount);
    int partCountValue() const { return rawValue(m_partCount); }
    void setPartCountValue(int value);
    OptionListModel *partCountOptions() const { return m_partCountOptions; }
    static QList<OptionListModel::Option> partCountOptionList();

    PanoramaAspectRatio aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(PanoramaAspectRatio aspectRatio);
    QString aspectRatioRawValue() const;
    void setAspectRatioRawValue(const QString &raw);
    QString aspectRatioLabel() const;
    OptionListModel *aspectRatioOptions() const { return m_aspectRatioOptions; }
    static QList<OptionListModel::Option> aspectRatioOptionList();

    double canvasAspect() const { return canvasAspectRatio(m_aspectRatio, m_partCount); }
    // The narrowest canvas any slide count and ratio make (width / height).
    static double tallestCanvasAspect();

    PanoramaDefaultsStorage &storage() { return m_storage; }

signals:
    void partCountChanged();
    void aspectRatioChanged();
    void canvasAspectRatioChanged();

protected:
    void servicesAttached(const AppEnvironment &environment) override;
    void runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement) override;

private:
    std::string optionsText() const;

    PanoramaDefaultsStorage m_storage{nullptr};
    PanoramaPartCount m_partCount = m_storage.partCount.defaultValue();
    PanoramaAspectRatio m_aspectRatio = m_storage.aspectRatio.defaultValue();
};

} // namespace vistrel
