#pragma once

#include "app/shell/OptionListModel.h"
#include "app/tools/frame/ToolViewModel.h"
#include "core/theme/Brightness.h"
#include "core/tools/square/SquareCropDefaultsStorage.h"
#include "core/tools/viewport/ViewportPlacement.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QThreadPool;

namespace vistrel {

// The Square screen's model: window shape, band direction and border colour (remembered, with
// the recent custom colours behind the quick swatches), and the share and save exports of the
// square picture, to the share sheet or to the photo library. A save that reaches the library
// asks for a review ("save").
class SquareCropViewModel : public vistrel::ToolViewModel {
    Q_OBJECT
    QML_ELEMENT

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

    OptionListModel *m_aspectRatioOptions = new OptionListModel(aspectRatioOptionList(), this);
    OptionListModel *m_borderDirectionOptions = new OptionListModel(borderDirectionOptionList(), this);

public:
    // The image is made and written on exportPool (none: Qt's global pool, which must outlive it).
    explicit SquareCropViewModel(AppServices *services = nullptr, QThreadPool *exportPool = nullptr,
                                 QObject *parent = nullptr);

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

    SquareCropDefaultsStorage &storage() { return m_storage; }

signals:
    void aspectRatioChanged();
    void borderDirectionChanged();
    void canvasAspectRatioChanged();
    void borderColorChanged();
    void quickBorderColorsChanged();

protected:
    void servicesAttached(const AppEnvironment &environment) override;
    void runExport(ExportAction action, const QImage &photo, const ViewportPlacement &placement) override;

private:
    std::string optionsText() const;

    SquareCropDefaultsStorage m_storage{nullptr};
    SquareAspectRatio m_aspectRatio = m_storage.aspectRatio.defaultValue();
    SquareBorderDirection m_borderDirection = m_storage.borderDirection.defaultValue();
    SquareBorderColor m_borderColor = m_storage.borderColor.defaultValue();
    std::vector<SquareBorderColor> m_quickBorderColors;
};

} // namespace vistrel
