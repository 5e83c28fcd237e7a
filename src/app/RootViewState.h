#pragma once

#include "core/storage/PreferenceStore.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vistrel {

class HapticManager;

// The root view's own state: the selected tab (every change after the first plays the
// selection haptic) and the launch counter, counted once per root view.
class RootViewState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)

public:
    explicit RootViewState(QObject *parent = nullptr);
    RootViewState(std::shared_ptr<PreferenceStore> standard, HapticManager *haptics, QObject *parent = nullptr);

    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);

    // The root view appeared; the first call counts a launch under "AppLaunchCountKey".
    Q_INVOKABLE void appeared();
    bool hasHandledInitialLaunch() const { return m_hasHandledInitialLaunch; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void selectedTabChanged();

private:
    std::shared_ptr<PreferenceStore> m_standard;
    QPointer<HapticManager> m_haptics;
    int m_selectedTab = 0;
    bool m_hasHandledInitialLaunch = false;
};

} // namespace vistrel
