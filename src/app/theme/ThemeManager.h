#pragma once

#include "app/shell/OptionListModel.h"
#include "app/theme/ThemeColors.h"
#include "core/storage/PreferenceStore.h"
#include "core/storage/VistrelStorage.h"
#include "core/theme/AppearanceMode.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;
class QWindow;

namespace vistrel {

class DesktopAppearance;

// Holds the chosen appearance and imposes it on the app's windows. The desktop has no per-window
// style, so the imposed style is one for the whole app: "unspecified" follows the desktop's
// colour scheme, light and dark force it. A change made from the Appearance screen cross-fades
// every window.
class ThemeManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appearance READ appearanceName NOTIFY appearanceChanged)
    Q_PROPERTY(QString appearanceTitle READ appearanceTitleText NOTIFY appearanceChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(vistrel::ThemeColors colors READ colors NOTIFY darkChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QAbstractItemModel *modes READ modes CONSTANT)

public:
    static constexpr int crossFadeMs = 280;

    ThemeManager(std::shared_ptr<PreferenceStore> suite, DesktopAppearance *desktop, QObject *parent = nullptr);
    ~ThemeManager() override;

    // The instance composeApp() built; never a second one.
    static ThemeManager *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    AppearanceMode appearance() const { return m_appearance; }
    QString appearanceName() const;
    QString appearanceTitleText() const;
    // The style last imposed on the windows.
    InterfaceStyle appliedStyle() const { return m_appliedStyle; }
    bool isDark() const;
    // The named colours of the appearance drawn now.
    ThemeColors colors() const { return ThemeColors::forAppearance(isDark()); }
    bool reduceMotion() const;
    // The modes in order: raw value, title and symbol name.
    OptionListModel *modes() const { return m_modes; }

    void setAppearance(AppearanceMode mode, bool animated);
    // Takes the mode's raw value; an unknown one is ignored.
    Q_INVOKABLE void setAppearance(const QString &mode, bool animated);
    // Imposes the current mode on one window (when it is created or its traits change).
    void applyAppearance(QWindow *window);
    Q_INVOKABLE void applyAppearanceToAllWindows();

    // How many times a stored write happened; lets tests see that re-choosing stores nothing.
    int storedWriteCount() const { return m_storedWrites; }

signals:
    void appearanceChanged();
    void darkChanged();
    void reduceMotionChanged();

private:
    void impose(InterfaceStyle style);

    VistrelStorage<AppearanceMode> m_storage;
    AppearanceMode m_appearance;
    InterfaceStyle m_appliedStyle = InterfaceStyle::unspecified;
    QPointer<DesktopAppearance> m_desktop;
    int m_storedWrites = 0;
    OptionListModel *m_modes;
};

} // namespace vistrel
