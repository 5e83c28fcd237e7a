#pragma once

#include "app/tools/photo/PhotoLoader.h"
#include "core/tools/viewport/CropViewport.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace vistrel {

// The editing canvas's state for QML: the photo's placement in the window under the cropping
// rules, fed by the canvas's measured size and its gestures. What it places on screen is what the
// export cuts: the screen hands viewportSize, scale and offset to the tool's share and save.
class CropViewportModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The photo opening it follows: each new photo's preview resets zoom and pan.
    Q_PROPERTY(vistrel::PhotoLoader *loader READ loader WRITE setLoader NOTIFY loaderChanged)
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY photoChanged)
    Q_PROPERTY(QSizeF viewportSize READ viewportSize NOTIFY placementChanged)
    Q_PROPERTY(double scale READ scale NOTIFY placementChanged)
    Q_PROPERTY(QSizeF offset READ offset NOTIFY placementChanged)
    // Where the whole photo is drawn, in window coordinates (it covers the window and overflows it).
    Q_PROPERTY(QRectF photoRect READ photoRect NOTIFY placementChanged)
    Q_PROPERTY(bool canPan READ canPan NOTIFY placementChanged)

public:
    explicit CropViewportModel(QObject *parent = nullptr);

    PhotoLoader *loader() const { return m_loader; }
    void setLoader(PhotoLoader *loader);
    bool hasPhoto() const { return m_viewport.photoSize().has_value(); }
    QSizeF viewportSize() const;
    double scale() const { return m_viewport.currentScale(); }
    QSizeF offset() const;
    QRectF photoRect() const;
    bool canPan() const;
    const CropViewport &viewport() const { return m_viewport; }

    // A new photo (its upright pixel size): zoom 1, centred.
    Q_INVOKABLE void resetTransform(const QSize &photoSize);
    Q_INVOKABLE void clearPhoto();
    // The window was measured (first layout, resize, an option that changes its shape).
    Q_INVOKABLE void setViewportSize(const QSizeF &size);
    // A tool option changed the window's shape.
    Q_INVOKABLE void reclampOffset();

    Q_INVOKABLE void dragChanged(const QPointF &translation);
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void pinchChanged(double magnification);
    Q_INVOKABLE void pinchEnded();
    // A wheel notch or a zoom key: zoom by factor about a window point.
    Q_INVOKABLE void zoomAbout(double factor, const QPointF &anchor);
    // An arrow key: pan by a step in points.
    Q_INVOKABLE void panBy(double dx, double dy);
    // Double-click: back to zoom 1, centred.
    Q_INVOKABLE void resetZoom();

signals:
    void loaderChanged();
    void photoChanged();
    void placementChanged();

private:
    template <typename Change> void change(Change &&apply);

    CropViewport m_viewport;
    QPointer<PhotoLoader> m_loader;
    QMetaObject::Connection m_loaderConnection;
};

} // namespace vistrel
