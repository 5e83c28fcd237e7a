#include "app/VistrelApp.h"
#include "app/theme/ThemeManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "services/theme/DesktopAppearance.h"
#include "support/RecordingAnalytics.h"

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

TEST(VistrelAppTest, ReportsOneColdLaunchAndAWarmOneAfterEachStayInTheBackground)
{
    test::ScopedRecordingAnalytics analytics;
    FixedDesktopAppearance desktop;
    ThemeManager theme(std::make_shared<MemoryPreferenceStore>(), &desktop);
    VistrelApp app(&theme);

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

} // namespace
} // namespace vistrel
