/*
 * Hides a restyle behind a picture of the window's old look. crossFadeWindow() grabs the window,
 * lays the picture over its content and animates the picture's opacity to zero, so it must be
 * called before the change it softens.
 */
#include "app/theme/WindowCrossFade.h"

#include <QImage>
#include <QPainter>
#include <QPropertyAnimation>
#include <QQuickPaintedItem>
#include <QQuickWindow>

namespace vistrel {
namespace {

class SnapshotItem final : public QQuickPaintedItem {
public:
    SnapshotItem(QImage image, QQuickItem *parent)
        : QQuickPaintedItem(parent)
        , m_image(std::move(image))
    {
    }

    // Drawing into the item's rectangle scales the grab, which on a high-density screen has more
    // pixels than the item has units.
    void paint(QPainter *painter) override { painter->drawImage(boundingRect(), m_image); }

private:
    QImage m_image;
};

} // namespace

void crossFadeWindow(QQuickWindow *window, int durationMs)
{
    if (!window || !window->contentItem() || durationMs <= 0)
        return;
    QImage snapshot = window->grabWindow();
    if (snapshot.isNull())
        return;
    auto *overlay = new SnapshotItem(std::move(snapshot), window->contentItem());
    overlay->setSize(window->contentItem()->size());
    overlay->setZ(1e9);
    overlay->setObjectName(QStringLiteral("appearanceCrossFade"));
    // The animation is the overlay's child, so deleting the overlay frees both.
    auto *fade = new QPropertyAnimation(overlay, "opacity", overlay);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(durationMs);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(fade, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
}

} // namespace vistrel
