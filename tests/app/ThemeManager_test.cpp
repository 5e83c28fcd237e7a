/*
 * Checks how the chosen appearance is stored, restored and turned into light or dark. Each
 * ThemeManager gets an in-memory store and either a fixed desktop appearance or none, so results
 * do not depend on the machine's settings. The chosen mode and the resulting isDark are checked
 * separately, and applyAppearanceToAllWindows is called before isDark is read.
 */
#include "app/theme/ThemeManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "services/theme/DesktopAppearance.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Must equal the key ThemeManager uses. With another key the first test would still pass, because
// its bytes would never be read.
const std::string modeKey = "vistrel.appearance.mode";

TEST(ThemeManagerTest, AStoredModeThatDoesNotDecodeReadsAsSystem)
{
    for (const std::string bytes : {"\"sepia\"", "3", "not json", ""}) {
        auto store = std::make_shared<MemoryPreferenceStore>();
        store->setData(modeKey, bytes);
        ThemeManager theme(store, nullptr);
        EXPECT_EQ(theme.appearance(), AppearanceMode::system) << bytes;
    }
}

TEST(ThemeManagerTest, AChosenModeIsStoredAndReadOnTheNextLaunch)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    // Declared before both managers, which are given its address, so that it outlives them.
    FixedDesktopAppearance desktop(false);
    {
        // The inner scope ends this manager before the next is built, so the second one can know
        // the mode only from the store.
        ThemeManager theme(store, &desktop);
        theme.applyAppearanceToAllWindows();
        EXPECT_FALSE(theme.isDark());
        QSignalSpy dark(&theme, &ThemeManager::darkChanged);
        theme.setAppearance(AppearanceMode::dark, true);
        EXPECT_TRUE(theme.isDark());
        EXPECT_EQ(dark.count(), 1);
        // The mode is stored as a JSON string, so the quotes are part of the bytes.
        EXPECT_EQ(store->data(modeKey), "\"dark\"");
    }
    ThemeManager nextLaunch(store, &desktop);
    EXPECT_EQ(nextLaunch.appearance(), AppearanceMode::dark);
    nextLaunch.applyAppearanceToAllWindows();
    EXPECT_TRUE(nextLaunch.isDark());
}

TEST(ThemeManagerTest, ChoosingTheSelectedModeAgainStoresNothing)
{
    auto store = std::make_shared<MemoryPreferenceStore>();
    ThemeManager theme(store, nullptr);
    QSignalSpy changed(&theme, &ThemeManager::appearanceChanged);
    // System is already selected in an empty store, so choosing it writes nothing and the key
    // stays absent.
    theme.setAppearance(AppearanceMode::system, true);
    EXPECT_EQ(theme.storedWriteCount(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(store->data(modeKey));
    // The first "light" is a change and writes once, the second changes nothing, and "bright"
    // names no mode and is ignored. That leaves one write and the light mode.
    theme.setAppearance(QStringLiteral("light"), false);
    theme.setAppearance(QStringLiteral("light"), false);
    theme.setAppearance(QStringLiteral("bright"), false);
    EXPECT_EQ(theme.storedWriteCount(), 1);
    EXPECT_EQ(theme.appearance(), AppearanceMode::light);
}

TEST(ThemeManagerTest, SystemFollowsTheDesktopLiveAndForcedModesIgnoreIt)
{
    FixedDesktopAppearance desktop(false);
    ThemeManager theme(std::make_shared<MemoryPreferenceStore>(), &desktop);
    theme.applyAppearanceToAllWindows();
    QSignalSpy dark(&theme, &ThemeManager::darkChanged);
    desktop.setPrefersDark(true);
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(dark.count(), 1);

    theme.setAppearance(AppearanceMode::light, false);
    EXPECT_FALSE(theme.isDark());
    // Two desktop changes pass while light is forced. They leave the desktop dark, so going back
    // to system below must pick up that current value without a further change.
    desktop.setPrefersDark(false);
    desktop.setPrefersDark(true);
    EXPECT_FALSE(theme.isDark());

    theme.setAppearance(AppearanceMode::system, false);
    EXPECT_TRUE(theme.isDark());
}

TEST(ThemeManagerTest, WithoutADesktopSettingTheAppIsLight)
{
    ThemeManager theme(std::make_shared<MemoryPreferenceStore>(), nullptr);
    theme.applyAppearanceToAllWindows();
    EXPECT_FALSE(theme.isDark());
    EXPECT_FALSE(theme.reduceMotion());
}

TEST(ThemeManagerTest, ListsTheModesInOrderWithTheirTitlesAndSymbols)
{
    ThemeManager theme(std::make_shared<MemoryPreferenceStore>(), nullptr);
    const OptionListModel &modes = *theme.modes();
    ASSERT_EQ(modes.rowCount(), 3);
    // Each row holds the stored value, the title and the symbol name, in the order in which the
    // three roles are read below.
    const char *expected[][3] = {
        {"system", "System", "circle.lefthalf.filled"}, {"light", "Light", "sun.max"}, {"dark", "Dark", "moon"}};
    for (int i = 0; i < 3; ++i) {
        const QModelIndex mode = modes.index(i);
        EXPECT_EQ(mode.data(OptionListModel::ValueRole).toString(), expected[i][0]);
        EXPECT_EQ(mode.data(OptionListModel::LabelRole).toString(), expected[i][1]);
        EXPECT_EQ(mode.data(OptionListModel::IconNameRole).toString(), expected[i][2]);
    }
}

} // namespace
} // namespace vistrel
