#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/frame/ToolViewModel.h"
#include "core/tools/grid/GridDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QThreadPool;

namespace vistrel {

// The Grid screen's model: the layout (remembered), the share and save exports of the tiles, and
// the state of the tile-by-tile posting sheet, which shows while the export flow's share sheet is
// open and lists its files.
class GridViewModel : public vistrel::ToolViewModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString layout READ layoutRawValue WRITE setLayoutRawValue NOTIFY layoutChanged)
    // The layouts: value, label ("1 x 3") and rows.
    Q_PROPERTY(QAbstractItemModel *layoutOptions READ layoutOptions CONSTANT)
    Q_PROPERTY(QString layoutLabel READ layoutLabelText NOTIFY layoutChanged)
    Q_PROPERTY(int rows READ rowCount NOTIFY layoutChanged)
    Q_PROPERTY(double canvasAspectRatio READ canvasAspect NOTIFY layoutChanged)
    Q_PROPERTY(double tallestCanvasAspectRatio READ tallestCanvasAspect CONSTANT)
    Q_PROPERTY(int sharePreviewCount READ sharePreviewCount NOTIFY shareStateChanged)
    Q_PROPERTY(QList<QUrl> preparedShareFileURLs READ preparedShareFileURLs NOTIFY shareStateChanged)
    Q_PROPERTY(int selectedShareIndex READ selectedShareIndex NOTIFY shareStateChanged)
    Q_PROPERTY(int currentTileNumber READ currentTileNumber NOTIFY shareStateChanged)
    Q_PROPERTY(int sharedTileCount READ sharedTileCount NOTIFY shareStateChanged)

public:
    // The exports run on exportPool (none: Qt's global pool), which must outlive them.
    explicit GridViewModel(AppServices *services = nullptr, QThreadPool *exportPool = nullptr,
                           QObject *parent = nullptr);

    GridLayoutOption layout() const { return m_layout; }
    void setLayout(GridLayoutOption layout);
    QString layoutRawValue() const;
    void setLayoutRawValue(const QString &raw);
    OptionListModel *layoutOptions() const { return m_layoutOptions; }
    static QList<OptionListModel::Option> layoutOptionList();
    QString layoutLabelText() const;
    int rowCount() const;
    double canvasAspect() const;
    // The narrowest canvas of any layout (width / height).
    static double tallestCanvasAspect();

    // The share prepares the tiles for posting one by one (the posting sheet opens); the save
    // writes them and adds them to the photo library in posting order. A save that reaches the
    // library asks for a review ("save").
    const QList<QImage> &sharePreviewImages() const { return m_sharePreviewImages; }
    int sharePreviewCount() const { return int(m_sharePreviewImages.size()); }
    // The prepared tile files, in posting order: the export flow's share items.
    QList<QUrl> preparedShareFileURLs() const { return m_export.shareItems(); }
    int selectedShareIndex() const { return m_selectedShareIndex; }
    Q_INVOKABLE QImage sharePreviewImage(int gridIndex) const { return m_sharePreviewImages.value(gridIndex); }

    // The posting sheet: the number shown on the share button, how many tiles are posted, the
    // file to post next (none when all are posted), and the step to the next tile after the
    // system share sheet closed. Closing the posting sheet (the flow's dismissShareSheet) lets
    // the prepared tiles and files go and may ask for a review ("share").
    int currentTileNumber() const;
    int sharedTileCount() const;
    Q_INVOKABLE QList<QUrl> nextShareItems();
    Q_INVOKABLE void advanceShareIndex();

    GridDefaultsStorage &storage() { return m_storage; }

signals:
    void layoutChanged();
    void shareStateChanged();

protected:
    void servicesAttached(const AppEnvironment &environment) override;
    void runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement) override;

private:
    void logExportEvent(ExportAction action);
    // The share's tiles and files to the posting sheet, or the share's failure.
    void presentTiles(const QList<QImage> &tiles, const std::optional<QList<QUrl>> &written, GridLayoutOption layout);
    void setSelectedShareIndex(int index);
    void clearTiles();

    OptionListModel *m_layoutOptions;
    GridDefaultsStorage m_storage{nullptr};
    GridLayoutOption m_layout = m_storage.layout.defaultValue();
    QList<QImage> m_sharePreviewImages;
    int m_selectedShareIndex = 0;
};

} // namespace vistrel
