#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/export/ToolExport.h"
#include "core/storage/PreferenceStore.h"
#include "core/tools/grid/GridDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/Photo.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QThreadPool;

namespace vistrel {

// The Grid screen's model: the layout (remembered), the share and save exports of the tiles, and
// the state of the tile-by-tile posting sheet.
class GridViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with its preferences store")

    Q_PROPERTY(QString layout READ layoutRawValue WRITE setLayoutRawValue NOTIFY layoutChanged)
    Q_PROPERTY(QAbstractItemModel *layoutOptions READ layoutOptions CONSTANT)
    Q_PROPERTY(QString layoutLabel READ layoutLabelText NOTIFY layoutChanged)
    Q_PROPERTY(int rows READ rowCount NOTIFY layoutChanged)
    Q_PROPERTY(double canvasAspectRatio READ canvasAspect NOTIFY layoutChanged)
    Q_PROPERTY(double tallestCanvasAspectRatio READ tallestCanvasAspect CONSTANT)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(int sharePreviewCount READ sharePreviewCount NOTIFY shareStateChanged)
    Q_PROPERTY(QList<QUrl> preparedShareFileURLs READ preparedShareFileURLs NOTIFY shareStateChanged)
    Q_PROPERTY(int selectedShareIndex READ selectedShareIndex NOTIFY shareStateChanged)
    Q_PROPERTY(int currentTileNumber READ currentTileNumber NOTIFY shareStateChanged)
    Q_PROPERTY(int sharedTileCount READ sharedTileCount NOTIFY shareStateChanged)
    Q_PROPERTY(
        bool showTileShareSheet READ showTileShareSheet WRITE setShowTileShareSheet NOTIFY showTileShareSheetChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage WRITE setToastMessage NOTIFY toastMessageChanged)
    Q_PROPERTY(bool exporting READ isExporting NOTIFY exportingChanged)

    OptionListModel *m_layoutOptions = new OptionListModel(layoutOptionList(), this);

public:
    // The exports run on exportPool (none: Qt's global pool), which must outlive them.
    explicit GridViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target = {}, QObject *parent = nullptr,
                           QThreadPool *exportPool = nullptr);

    GridLayoutOption layout() const { return m_layout; }
    void setLayout(GridLayoutOption layout);
    QString layoutRawValue() const;
    void setLayoutRawValue(const QString &raw);
    // The layouts in order: raw value and chip text ("1 x 3").
    OptionListModel *layoutOptions() const { return m_layoutOptions; }
    static QList<OptionListModel::Option> layoutOptionList();
    QString layoutLabelText() const;
    int rowCount() const;
    double canvasAspect() const;
    // The narrowest canvas of any layout (width / height).
    static double tallestCanvasAspect();

    // The photo the exports cut from, and its two exports: the tiles prepared for posting one by
    // one (the posting sheet opens), or written and added to the photo library in posting order.
    // The viewport forms use the photo of setPhoto, if any. The tiles are cut and written on a
    // worker from the photo, viewport and layout of the call; a call while an export runs is
    // ignored. A save that reaches the library asks for a review ("save").
    void setPhoto(const Photo &photo) { m_export.setPhoto(photo.image, photo.iccProfile); }
    bool hasPhoto() const { return m_export.hasPhoto(); }
    void share(const QImage &photo, const ViewportPlacement &placement);
    void save(const QImage &photo, const ViewportPlacement &placement);
    Q_INVOKABLE void share(const QSizeF &viewportSize, double scale, const QSizeF &offset);
    Q_INVOKABLE void save(const QSizeF &viewportSize, double scale, const QSizeF &offset);

    const QList<QImage> &sharePreviewImages() const { return m_sharePreviewImages; }
    int sharePreviewCount() const { return int(m_sharePreviewImages.size()); }
    // The prepared tile files, in posting order: the export flow's share items.
    QList<QUrl> preparedShareFileURLs() const { return m_export.shareItems(); }
    int selectedShareIndex() const { return m_selectedShareIndex; }
    Q_INVOKABLE QImage sharePreviewImage(int gridIndex) const { return m_sharePreviewImages.value(gridIndex); }

    // The posting sheet: the number shown on the share button, how many tiles are posted, the
    // file to post next (none when all are posted), and the step to the next tile after the
    // system share sheet closed.
    int currentTileNumber() const;
    int sharedTileCount() const;
    Q_INVOKABLE QList<QUrl> nextShareItems();
    Q_INVOKABLE void advanceShareIndex();
    // The posting sheet closed: the prepared tiles and files are let go, and a review may be asked
    // for ("share").
    Q_INVOKABLE void resetShareState();

    bool showTileShareSheet() const { return m_export.showShareSheet(); }
    void setShowTileShareSheet(bool show) { m_export.setShowShareSheet(show); }
    QString toastMessage() const { return m_export.toastMessage(); }
    void setToastMessage(const QString &message) { m_export.setToastMessage(message); }
    // Whether an export runs: the screen disables its actions and shows progress.
    bool isExporting() const { return m_export.isExporting(); }

    GridDefaultsStorage &storage() { return m_storage; }

signals:
    void layoutChanged();
    void photoChanged();
    void shareStateChanged();
    void showTileShareSheetChanged();
    void toastMessageChanged();
    void exportingChanged();
    // A share or save has delivered: the sheet opened, the files went to the library, or the
    // failure toast shows.
    void exportFinished();
    // Feature "grid", trigger "save" or "share": the screen hands it to the review policy.
    void reviewRequested(const QString &feature, const QString &trigger);

private:
    void logExportEvent(ExportAction action);
    // The share's tiles and files to the posting sheet, or the share's failure.
    void presentTiles(const QList<QImage> &tiles, const std::optional<QList<QUrl>> &written, GridLayoutOption layout);
    void setSelectedShareIndex(int index);

    GridDefaultsStorage m_storage;
    ToolExport m_export;
    GridLayoutOption m_layout;
    QList<QImage> m_sharePreviewImages;
    int m_selectedShareIndex = 0;
};

} // namespace vistrel
