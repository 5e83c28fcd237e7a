#pragma once

#include "core/storage/PreferenceStore.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace vistrel {

class HapticManager;

// The root view's own state: the selected tab (every change after the first plays the
// selection haptic) and the launch counter, counted once however often the root view appears;
// and how long the ended introduction's cover still takes clicks.
class RootViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(int coverShieldMs READ coverShieldMs CONSTANT)

public:
    RootViewState(std::shared_ptr<PreferenceStore> standard, HapticManager *haptics, QObject *parent = nullptr);

    // The instance composeApp() built; never a second one.
    static RootViewState *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);

    // The root view appeared; the first call counts a launch under "AppLaunchCountKey".
    Q_INVOKABLE void appeared();
    bool hasHandledInitialLaunch() const { return m_hasHandledInitialLaunch; }

    // A double-click's second click on the introduction's last button lands where the cover was,
    // within the desktop's double-click interval: for that long the cover's place takes clicks.
    static int coverShieldMs();

signals:
    void selectedTabChanged();

private:
    std::shared_ptr<PreferenceStore> m_standard;
    QPointer<HapticManager> m_haptics;
    int m_selectedTab = 0;
    bool m_hasHandledInitialLaunch = false;
};

} // namespace vistrel
