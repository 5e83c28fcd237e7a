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
// selection haptic) and the launch counter, counted once however often the root view appears.
class RootViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)

public:
    RootViewState(std::shared_ptr<PreferenceStore> standard, HapticManager *haptics, QObject *parent = nullptr);

    // The instance composeApp() built; never a second one.
    static RootViewState *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);

    // The root view appeared; the first call counts a launch under "AppLaunchCountKey".
    Q_INVOKABLE void appeared();
    bool hasHandledInitialLaunch() const { return m_hasHandledInitialLaunch; }

signals:
    void selectedTabChanged();

private:
    std::shared_ptr<PreferenceStore> m_standard;
    QPointer<HapticManager> m_haptics;
    int m_selectedTab = 0;
    bool m_hasHandledInitialLaunch = false;
};

} // namespace vistrel
