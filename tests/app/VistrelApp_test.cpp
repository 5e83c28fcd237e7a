#include "app/VistrelApp.h"
#include "app/theme/ThemeManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "services/theme/DesktopAppearance.h"
#include "support/RecordingAnalytics.h"
#include "support/QtTryInGTest.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

std::vector<std::string> launchTypes(const test::RecordingAnalytics &recorder)
{
    std::vector<std::string> types;
    for (const auto &event : recorder.events) {
        if (event.name == "app_opened")
            types.push_back(test::parameterText(event.parameters, AppParameterKey::launch_type));
    }
    return types;
}

struct VistrelAppTest : ::testing::Test {
    test::ScopedRecordingAnalytics analytics;
    FixedDesktopAppearance desktop;
    ThemeManager theme{std::make_shared<MemoryPreferenceStore>(), &desktop};
};

TEST_F(VistrelAppTest, ReportsOneColdLaunchAndAWarmOneAfterEachStayInTheBackground)
{
    VistrelApp app(&theme, AnalyticsManager::shared());

    app.windowContentShown();
    app.windowContentShown();
    EXPECT_EQ(launchTypes(*analytics), std::vector<std::string>{"cold"});

    app.applicationStateChanged(Qt::ApplicationInactive);
    app.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(launchTypes(*analytics), std::vector<std::string>{"cold"}) << "inactive alone is no warm launch";

    app.applicationStateChanged(Qt::ApplicationInactive);
    app.applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_TRUE(app.wasInBackground());
    app.applicationStateChanged(Qt::ApplicationActive);
    app.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(launchTypes(*analytics), (std::vector<std::string>{"cold", "warm"}));

    app.applicationStateChanged(Qt::ApplicationSuspended);
    app.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(launchTypes(*analytics), (std::vector<std::string>{"cold", "warm", "warm"}));
}

// X11 reports only active and inactive: an application that stays inactive for more than a
// moment after being active (another window in front) has gone to the background; a short trip
// has not.
TEST_F(VistrelAppTest, OnlyALongStayInactiveCountsAsTheBackground)
{
    VistrelApp quick(&theme, AnalyticsManager::shared(), nullptr, 60'000);
    quick.applicationStateChanged(Qt::ApplicationActive);
    quick.applicationStateChanged(Qt::ApplicationInactive);
    quick.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(launchTypes(*analytics).empty());

    VistrelApp app(&theme, AnalyticsManager::shared(), nullptr, 20);
    app.applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(app.scenePhase(), VistrelApp::ScenePhase::inactive) << "a launch not yet in front stays inactive";
    app.applicationStateChanged(Qt::ApplicationActive);
    QSignalSpy phases(&app, &VistrelApp::scenePhaseChanged);
    app.applicationStateChanged(Qt::ApplicationInactive);
    ASSERT_EQ(phases.count(), 1); // inactive at once
    ASSERT_TRUE(phases.wait(5000));
    EXPECT_EQ(app.scenePhase(), VistrelApp::ScenePhase::background);
    app.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(launchTypes(*analytics), std::vector<std::string>{"warm"});
}

// Delivers what the platform queued about the window: the offscreen platform echoes every state
// change back later, and an echo left over would replay an old state in the middle of the next step.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A real window on the platform under test (offscreen in CTest): minimising or hiding it and
// bringing it back is a warm launch, once.
TEST_F(VistrelAppTest, MinimisingOrHidingTheRealWindowAndBringingItBackSendsWarm)
{
    QQuickWindow window;
    window.resize(200, 300);
    VistrelApp app(&theme, AnalyticsManager::shared());
    QStringList phases;
    QObject::connect(&app, &VistrelApp::scenePhaseChanged, [&](VistrelApp::ScenePhase phase) {
        phases.append(QString::fromLatin1(QMetaEnum::fromType<VistrelApp::ScenePhase>().valueToKey(int(phase))) +
                      QLatin1Char('/') + QString::number(window.visibility()));
    });
    app.sceneConnected(&window);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(launchTypes(*analytics), std::vector<std::string>{"cold"});
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QTRY_COMPARE(app.scenePhase(), VistrelApp::ScenePhase::active);

    window.showMinimized();
    settle();
    QTRY_COMPARE(window.visibility(), QWindow::Minimized);
    EXPECT_EQ(app.scenePhase(), VistrelApp::ScenePhase::background);
    window.showNormal();
    window.requestActivate();
    settle();
    QTRY_COMPARE(launchTypes(*analytics), (std::vector<std::string>{"cold", "warm"}));
    EXPECT_EQ(app.scenePhase(), VistrelApp::ScenePhase::active);

    window.hide();
    settle();
    QTRY_COMPARE(app.scenePhase(), VistrelApp::ScenePhase::background);
    window.show();
    window.requestActivate();
    settle();
    QTRY_COMPARE(launchTypes(*analytics), (std::vector<std::string>{"cold", "warm", "warm"}));
    settle();
    EXPECT_EQ(launchTypes(*analytics), (std::vector<std::string>{"cold", "warm", "warm"}))
        << phases.join(' ').toStdString();
}

} // namespace
} // namespace vistrel
