#pragma once

#include "services/theme/DesktopAppearance.h"

#include <QDBusVariant>
#include <QVariant>

#include <optional>

namespace vistrel {

// The desktop's appearance as the XDG desktop portal's Settings interface reports it
// ("org.freedesktop.appearance" "color-scheme": 1 prefers dark; GNOME's "enable-animations"),
// followed live through its SettingChanged signal. Without a portal the desktop counts as light
// with animations on. VISTREL_REDUCE_MOTION=1 or 0 overrides the animation setting.
class PortalDesktopAppearance final : public DesktopAppearance {
    Q_OBJECT
public:
    explicit PortalDesktopAppearance(QObject *parent = nullptr);

    bool prefersDark() const override { return m_dark; }
    bool reduceMotion() const override { return m_reduceMotion; }

private slots:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    std::optional<QVariant> read(const QString &group, const QString &key) const;
    void setDark(bool dark);
    void setReduceMotion(bool reduce);

    bool m_dark = false;
    bool m_reduceMotion = false;
    std::optional<bool> m_reduceMotionOverride;
};

// The portal's answer, unwrapped from however many D-Bus variants it came in.
QVariant unwrapPortalValue(const QVariant &value);
// "color-scheme": 1 means the desktop prefers dark; anything else, or no answer, light.
bool colorSchemePrefersDark(const std::optional<QVariant> &value);
// "enable-animations" false means reduce motion; no answer means animations stay on.
bool animationsSettingReducesMotion(const std::optional<QVariant> &value);
// The VISTREL_REDUCE_MOTION override: "1"/"true" on, "0"/"false" off, anything else none.
std::optional<bool> reduceMotionOverride(const QByteArray &environmentValue);

} // namespace vistrel
