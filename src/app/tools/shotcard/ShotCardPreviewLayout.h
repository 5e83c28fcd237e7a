#pragma once

#include "app/tools/shotcard/ShotCardPreview.h"
#include "app/tools/shotcard/ShotCardViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The preview card's layout for the screen: follows the view model's metadata and settings, the
// card's width and the photo's size, and gives the rectangles, texts and colours the card draws.
// Nothing here touches pixels, so a change of any option costs a layout, not a render.
class ShotCardPreviewLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vistrel::ShotCardViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY inputChanged)
    Q_PROPERTY(QSize photoSize READ photoSize WRITE setPhotoSize NOTIFY inputChanged)

    Q_PROPERTY(qreal height READ height NOTIFY layoutChanged)
    // The card's width over its height with the photo and padding of now, and the smallest it has
    // with any padding (its tallest shape); 0 without a photo.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY shapeChanged)
    Q_PROPERTY(qreal tallestAspectRatio READ tallestAspectRatio NOTIFY shapeChanged)
    Q_PROPERTY(QRectF photoRect READ photoRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF stripRect READ stripRect NOTIFY layoutChanged)
    Q_PROPERTY(QColor background READ background NOTIFY layoutChanged)
    Q_PROPERTY(QColor ink READ ink NOTIFY layoutChanged)
    Q_PROPERTY(bool brightBackground READ brightBackground NOTIFY layoutChanged)
    Q_PROPERTY(QString logoSource READ logoSource NOTIFY layoutChanged)
    Q_PROPERTY(QRectF logoRect READ logoRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF dividerRect READ dividerRect NOTIFY layoutChanged)
    Q_PROPERTY(QString cameraName READ cameraName NOTIFY layoutChanged)
    Q_PROPERTY(QRectF cameraNameRect READ cameraNameRect NOTIFY layoutChanged)
    Q_PROPERTY(bool cameraNameAlignRight READ cameraNameAlignRight NOTIFY layoutChanged)
    Q_PROPERTY(QString settingsLine READ settingsLine NOTIFY layoutChanged)
    Q_PROPERTY(QRectF settingsRect READ settingsRect NOTIFY layoutChanged)
    Q_PROPERTY(bool settingsAlignRight READ settingsAlignRight NOTIFY layoutChanged)
    Q_PROPERTY(QString handle READ handle NOTIFY layoutChanged)
    Q_PROPERTY(QRectF handleRect READ handleRect NOTIFY layoutChanged)
    Q_PROPERTY(qreal cameraNamePointSize READ cameraNamePointSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal settingsPointSize READ settingsPointSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal handlePointSize READ handlePointSize NOTIFY layoutChanged)

public:
    explicit ShotCardPreviewLayout(QObject *parent = nullptr);

    // Null before a model is set, and again once the model has been destroyed.
    ShotCardViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(ShotCardViewModel *viewModel);
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    QSize photoSize() const { return m_photoSize; }
    void setPhotoSize(QSize size);

    const ShotCardPreview &preview() const { return m_preview; }
    qreal height() const { return m_preview.height; }
    qreal aspectRatio() const;
    qreal tallestAspectRatio() const;
    QRectF photoRect() const { return m_preview.photoRect; }
    QRectF stripRect() const { return m_preview.stripRect; }
    QColor background() const { return m_preview.background; }
    QColor ink() const { return m_preview.ink; }
    bool brightBackground() const { return m_preview.brightBackground; }
    QString logoSource() const { return m_preview.logoSource; }
    QRectF logoRect() const { return m_preview.logoRect; }
    QRectF dividerRect() const { return m_preview.dividerRect; }
    QString cameraName() const { return m_preview.cameraName.text; }
    QRectF cameraNameRect() const { return m_preview.cameraName.rect; }
    bool cameraNameAlignRight() const { return m_preview.cameraName.alignRight; }
    QString settingsLine() const { return m_preview.settingsLine.text; }
    QRectF settingsRect() const { return m_preview.settingsLine.rect; }
    bool settingsAlignRight() const { return m_preview.settingsLine.alignRight; }
    QString handle() const { return m_preview.handle.text; }
    QRectF handleRect() const { return m_preview.handle.rect; }
    qreal cameraNamePointSize() const { return m_preview.cameraName.pointSize; }
    qreal settingsPointSize() const { return m_preview.settingsLine.pointSize; }
    qreal handlePointSize() const { return m_preview.handle.pointSize; }

    // The dots per inch that text items turn point sizes into pixels with.
    static double textDpi();

signals:
    void viewModelChanged();
    void inputChanged();
    void layoutChanged();
    void shapeChanged();

private:
    void update();

    QPointer<ShotCardViewModel> m_viewModel;
    QMetaObject::Connection m_viewModelConnection;
    qreal m_width = 0;
    QSize m_photoSize; // the full photo, upright
    ShotCardPreview m_preview;
    qreal m_aspect = 0; // as last told through shapeChanged
    QSize m_shapeOf;    // the photo size of m_aspect
};

} // namespace vistrel
