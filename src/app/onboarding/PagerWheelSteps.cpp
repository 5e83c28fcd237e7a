/*
 * Adds up the wheel events of one gesture and returns a page step once the travel reaches a notch.
 * After that step, events return 0 until a pause longer than gesturePauseMs. The clock comes from
 * the caller or defaults to an elapsed timer.
 */
#include "app/onboarding/PagerWheelSteps.h"

#include <QElapsedTimer>

#include <cmath>
#include <memory>

namespace vistrel {

namespace {

PagerWheelSteps::Clock steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

PagerWheelSteps::PagerWheelSteps(QObject *parent)
    : PagerWheelSteps(steadyClock(), parent)
{
}

PagerWheelSteps::PagerWheelSteps(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
}

int PagerWheelSteps::feed(double angleX, double angleY, double pixelX, double pixelY)
{
    const qint64 now = m_clock();
    if (!m_hasEvent || now - m_lastEventMs > gesturePauseMs) {
        m_travel = 0;
        m_stepped = false;
    }
    m_hasEvent = true;
    // Swallowed events count too, so a long inertial tail keeps its gesture open.
    m_lastEventMs = now;
    if (m_stepped)
        return 0;

    const bool hasPixels = pixelX != 0 || pixelY != 0;
    // Pixels become angle units: 10 pixels give 30, so four such events turn a page.
    const double x = hasPixels ? pixelX * notch / pixelsPerPage : angleX;
    const double y = hasPixels ? pixelY * notch / pixelsPerPage : angleY;
    const double delta = std::abs(x) > std::abs(y) ? x : y;
    if (delta == 0)
        return 0;
    // A turn the other way starts the travel afresh.
    if ((delta < 0) != (m_travel < 0))
        m_travel = 0;
    m_travel += delta;
    if (std::abs(m_travel) < notch)
        return 0;
    m_stepped = true;
    return m_travel < 0 ? 1 : -1;
}

} // namespace vistrel
