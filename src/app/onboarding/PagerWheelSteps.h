#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vistrel {

// Turns wheel events over a pager into whole page steps: a mouse wheel's notch or a touchpad
// swipe of a few dozen pixels moves one page, and the rest of that gesture (the touchpad's
// inertial tail, a fast spin of the wheel) moves nothing more. A gesture ends after a short pause.
class PagerWheelSteps : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    static constexpr double notch = 120;        // angle delta of one wheel notch
    static constexpr double pixelsPerPage = 40; // touchpad travel that turns one page
    static constexpr qint64 gesturePauseMs = 200;

    explicit PagerWheelSteps(QObject *parent = nullptr);
    PagerWheelSteps(Clock clock, QObject *parent = nullptr);

    // One wheel event; returns +1 (next page), -1 (previous page) or 0. Scrolling down or to the
    // right is the next page. Pixel deltas, where the device gives them, win over angle deltas.
    Q_INVOKABLE int feed(double angleX, double angleY, double pixelX, double pixelY);

private:
    Clock m_clock;
    qint64 m_lastEventMs = 0;
    bool m_hasEvent = false;
    bool m_stepped = false;
    double m_travel = 0; // in angle units; negative towards the next page
};

} // namespace vistrel
