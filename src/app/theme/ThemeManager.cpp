/*
 * Keeps the chosen appearance mode, stores it, and derives from it the style that decides whether
 * the app draws dark. setAppearance() records and announces a new mode, then impose() changes the
 * applied style and emits darkChanged only when the drawn result differs. The constructor reads
 * the stored mode without imposing it, so an apply call has to follow before a stored light or
 * dark takes effect.
 */
#include "app/theme/ThemeManager.h"

#include "app/shell/CoreTexts.h"
#include "app/shell/QmlSingleton.h"
#include "app/theme/WindowCrossFade.h"
#include "services/theme/DesktopAppearance.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QWindow>

namespace vistrel {

ThemeManager::ThemeManager(std::shared_ptr<PreferenceStore> suite, DesktopAppearance *desktop, QObject *parent)
    : QObject(parent)
    , m_storage(UserDefaultKey::appearanceMode, AppearanceMode::system, std::move(suite))
    , m_appearance(m_storage.value())
    , m_desktop(desktop)
    , m_modes(new OptionListModel(
          enumOptions<AppearanceMode>([](AppearanceMode mode) { return coreText(appearanceTitle(mode)); },
                                      appearanceSystemImage),
          this))
{
    if (m_desktop) {
        connect(m_desktop, &DesktopAppearance::prefersDarkChanged, this, [this] {
            // A forced style overrides the desktop's scheme, so a change there matters only while
            // the style follows it.
            if (m_appliedStyle == InterfaceStyle::unspecified)
                emit darkChanged();
        });
        connect(m_desktop, &DesktopAppearance::reduceMotionChanged, this, &ThemeManager::reduceMotionChanged);
    }
}

ThemeManager::~ThemeManager() = default;

ThemeManager *ThemeManager::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    return composedSingleton<ThemeManager>(qmlEngine);
}

QString ThemeManager::appearanceName() const { return QString::fromUtf8(rawValue(m_appearance)); }

QString ThemeManager::appearanceTitleText() const { return coreText(appearanceTitle(m_appearance)); }

bool ThemeManager::isDark() const { return drawsDark(m_appliedStyle, m_desktop && m_desktop->prefersDark()); }

bool ThemeManager::reduceMotion() const { return m_desktop && m_desktop->reduceMotion(); }

void ThemeManager::setAppearance(const QString &mode, bool animated)
{
    if (const auto decoded = enumFromRawValue<AppearanceMode>(mode.toStdString()))
        setAppearance(*decoded, animated);
}

void ThemeManager::setAppearance(AppearanceMode mode, bool animated)
{
    // Choosing the same mode again stores and announces nothing, but still imposes the style,
    // which may lag behind the stored mode after construction.
    if (mode == m_appearance) {
        applyAppearanceToAllWindows();
        return;
    }
    m_appearance = mode;
    emit appearanceChanged();
    m_storage.set(mode);
    ++m_storedWrites;

    const InterfaceStyle style = interfaceStyle(mode);
    if (style == m_appliedStyle)
        return;
    if (animated) {
        // Snapshot every window as it looks now, then restyle under the fading snapshots.
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            if (auto *quickWindow = qobject_cast<QQuickWindow *>(window); quickWindow && quickWindow->isExposed())
                crossFadeWindow(quickWindow, crossFadeMs);
        }
    }
    impose(style);
}

void ThemeManager::applyAppearance(QWindow *window)
{
    if (!window)
        return;
    // The style is app-wide, so the window serves only for the null check.
    impose(interfaceStyle(m_appearance));
}

void ThemeManager::applyAppearanceToAllWindows() { impose(interfaceStyle(m_appearance)); }

void ThemeManager::impose(InterfaceStyle style)
{
    if (style == m_appliedStyle)
        return;
    // Read before the style changes: going from "unspecified" to dark on a dark desktop leaves
    // isDark() true, so no signal is sent.
    const bool wasDark = isDark();
    m_appliedStyle = style;
    if (isDark() != wasDark)
        emit darkChanged();
}

} // namespace vistrel
