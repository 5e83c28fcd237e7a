#pragma once

#include <QObject>

namespace vistrel {

// What the desktop says about appearance: its light or dark preference and whether it wants
// animations reduced. Both may change while the app runs.
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool prefersDark() const = 0;
    virtual bool reduceMotion() const = 0;

signals:
    void prefersDarkChanged();
    void reduceMotionChanged();
};

// A desktop that never changes: tests, and machines without a session bus.
class FixedDesktopAppearance final : public DesktopAppearance {
    Q_OBJECT
public:
    explicit FixedDesktopAppearance(bool dark = false, bool reduceMotion = false, QObject *parent = nullptr)
        : DesktopAppearance(parent)
        , m_dark(dark)
        , m_reduceMotion(reduceMotion)
    {
    }

    bool prefersDark() const override { return m_dark; }
    bool reduceMotion() const override { return m_reduceMotion; }

    void setPrefersDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        emit prefersDarkChanged();
    }
    void setReduceMotion(bool reduce)
    {
        if (reduce == m_reduceMotion)
            return;
        m_reduceMotion = reduce;
        emit reduceMotionChanged();
    }

private:
    bool m_dark;
    bool m_reduceMotion;
};

} // namespace vistrel
