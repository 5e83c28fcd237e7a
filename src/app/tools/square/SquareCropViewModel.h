#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/export/ToolExport.h"
#include "core/storage/PreferenceStore.h"
#include "core/theme/Brightness.h"
#include "core/tools/square/SquareCropDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"
#include "media/Photo.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QThreadPool;

namespace vistrel {

// The Square screen's model: window shape, band direction and border colour (remembered, with
// the recent custom colours behind the quick swatches), and the share and save exports.
class SquareCropViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app with its preferences store")

    Q_PROPERTY(QString aspectRatio READ aspectRatioRawValue WRITE setAspectRatioRawValue NOTIFY aspectRatioChanged)
    Q_PROPERTY(QString aspectRatioLabel READ aspectRatioLabel NOTIFY aspectRatioChanged)
    Q_PROPERTY(QAbstractItemModel *aspectRatioOptions READ aspectRatioOptions CONSTANT)
    Q_PROPERTY(QString borderDirection READ borderDirectionRawValue WRITE setBorderDirectionRawValue NOTIFY
                   borderDirectionChanged)
    Q_PROPERTY(QString borderDirectionSymbol READ borderDirectionSymbol NOTIFY borderDirectionChanged)
    Q_PROPERTY(QAbstractItemModel *borderDirectionOptions READ borderDirectionOptions CONSTANT)
    Q_PROPERTY(double canvasAspectRatio READ canvasAspect NOTIFY canvasAspectRatioChanged)
    Q_PROPERTY(QColor borderColor READ borderColorValue WRITE setBorderColorValue NOTIFY borderColorChanged)
    // The border colour is bright: what is drawn on it (the ratio miniatures' windows) is dark.
    Q_PROPERTY(bool brightBorder READ hasBrightBorder NOTIFY borderColorChanged)
    Q_PROPERTY(QList<QColor> quickBorderColors READ quickBorderColorValues NOTIFY quickBorderColorsChanged)
    // The custom colours picked before, as the colour picker offers them: the quick swatches
    // after white and black.
    Q_PROPERTY(QList<QColor> recentBorderColors READ recentBorderColorValues NOTIFY quickBorderColorsChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(QList<QUrl> shareItems READ shareItems WRITE setShareItems NOTIFY shareItemsChanged)
    Q_PROPERTY(bool showShareSheet READ showShareSheet WRITE setShowShareSheet NOTIFY showShareSheetChanged)
    Q_PROPERTY(QString toastMessage READ toastMessage WRITE setToastMessage NOTIFY toastMessageChanged)
    Q_PROPERTY(bool exporting READ isExporting NOTIFY exportingChanged)

    OptionListModel *m_aspectRatioOptions = new OptionListModel(aspectRatioOptionList(), this);
    OptionListModel *m_borderDirectionOptions = new OptionListModel(borderDirectionOptionList(), this);

public:
    explicit SquareCropViewModel(std::shared_ptr<PreferenceStore> store, ExportTarget target = {},
                                 QObject *parent = nullptr, QThreadPool *exportPool = nullptr);

    SquareAspectRatio aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(SquareAspectRatio aspectRatio);
    QString aspectRatioRawValue() const;
    void setAspectRatioRawValue(const QString &raw);
    QString aspectRatioLabel() const;
    // The window shapes in order: raw value and chip text ("16:9").
    OptionListModel *aspectRatioOptions() const { return m_aspectRatioOptions; }
    static QList<OptionListModel::Option> aspectRatioOptionList();

    SquareBorderDirection borderDirection() const { return m_borderDirection; }
    void setBorderDirection(SquareBorderDirection direction);
    QString borderDirectionRawValue() const;
    void setBorderDirectionRawValue(const QString &raw);
    QString borderDirectionSymbol() const;
    // The direction buttons in order, horizontal first: raw value, name and symbol.
    OptionListModel *borderDirectionOptions() const { return m_borderDirectionOptions; }
    static QList<OptionListModel::Option> borderDirectionOptionList();

    double canvasAspect() const { return canvasAspectRatio(m_aspectRatio, m_borderDirection); }
    // The window's width / height for a ratio's and a direction's raw values (the chips'
    // miniatures, which pass the current direction and so follow it); the current ratio or
    // direction stands in for an unknown value.
    Q_INVOKABLE double windowAspect(const QString &aspectRatioRawValue, const QString &directionRawValue) const;

    const SquareBorderColor &borderColor() const { return m_borderColor; }
    // Every assignment is stored; the recent colours do not change (a quick swatch was tapped).
    void setBorderColor(const SquareBorderColor &color);
    QColor borderColorValue() const;
    bool hasBrightBorder() const { return isBright(m_borderColor.red, m_borderColor.green, m_borderColor.blue); }
    void setBorderColorValue(const QColor &color);
    // A colour from the colour picker: becomes the border colour and the newest recent colour.
    Q_INVOKABLE void pickCustomBorderColor(const QColor &color);

    const std::vector<SquareBorderColor> &quickBorderColors() const { return m_quickBorderColors; }
    QList<QColor> quickBorderColorValues() const;
    QList<QColor> recentBorderColorValues() const { return quickBorderColorValues().mid(2); }
    // White, black, then the stored recent colours that are neither.
    void refreshQuickBorderColors();

    // The photo the exports cut from, and its two exports: the square picture to the share sheet or
    // to the photo library. The viewport forms use the photo of setPhoto, if any. The image is made
    // and written on a worker (exportPool; none: Qt's global pool, which must outlive it) from the
    // photo, viewport and options of the call; a call while an export runs is ignored. A save that
    // reaches the library asks for a review ("save").
    void setPhoto(const Photo &photo) { m_export.setPhoto(photo.image, photo.iccProfile); }
    bool hasPhoto() const { return m_export.hasPhoto(); }
    void share(const QImage &photo, const ViewportPlacement &placement);
    void save(const QImage &photo, const ViewportPlacement &placement);
    Q_INVOKABLE void share(const QSizeF &viewportSize, double scale, const QSizeF &offset);
    Q_INVOKABLE void save(const QSizeF &viewportSize, double scale, const QSizeF &offset);

    SquareCropDefaultsStorage &storage() { return m_storage; }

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
    void aspectRatioChanged();
    void borderDirectionChanged();
    void canvasAspectRatioChanged();
    void borderColorChanged();
    void quickBorderColorsChanged();
    void photoChanged();
    void shareItemsChanged();
    void showShareSheetChanged();
    void toastMessageChanged();
    void exportingChanged();
    // A share or save has delivered: the sheet opened, the files went to the library, or the
    // failure toast shows.
    void exportFinished();
    // Feature "square", trigger "save" or "share": the screen hands it to the review policy.
    void reviewRequested(const QString &feature, const QString &trigger);

private:
    void exportSquare(const QImage &photo, const ViewportPlacement &placement, ExportAction action);
    std::string optionsText() const;

    SquareCropDefaultsStorage m_storage;
    ToolExport m_export;
    SquareAspectRatio m_aspectRatio;
    SquareBorderDirection m_borderDirection;
    SquareBorderColor m_borderColor;
    std::vector<SquareBorderColor> m_quickBorderColors;
};

} // namespace vistrel
