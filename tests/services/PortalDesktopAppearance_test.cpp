/*
 * Feeds hand-built portal answers to the functions that decide dark mode and reduced motion, with
 * no D-Bus session involved. Each answer is a missing value or a QVariant inside zero or more
 * QDBusVariant layers, so the cases cover absent, wrapped and wrongly typed replies.
 */
#include "services/theme/PortalDesktopAppearance.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

QVariant wrapped(const QVariant &value, int times)
{
    // With times = 2, uint 1 becomes a variant holding a variant holding 1; with 0 the value comes
    // back bare.
    QVariant result = value;
    for (int i = 0; i < times; ++i)
        result = QVariant::fromValue(QDBusVariant(result));
    return result;
}

TEST(PortalDesktopAppearanceTest, OnlyColorSchemeOneMeansDark)
{
    struct Case {
        const char *name;
        std::optional<QVariant> value;
        bool dark;
    };
    const Case cases[] = {
        {"no portal", std::nullopt, false},
        {"prefers dark (ReadOne)", wrapped(QVariant(uint(1)), 1), true},
        {"prefers dark (Read, wrapped twice)", wrapped(QVariant(uint(1)), 2), true},
        {"prefers light", wrapped(QVariant(uint(2)), 1), false},
        {"no preference", wrapped(QVariant(uint(0)), 1), false},
        {"unexpected text", wrapped(QVariant(QStringLiteral("1")), 1), false},
        {"empty answer", QVariant(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorSchemePrefersDark(c.value), c.dark) << c.name;
}

TEST(PortalDesktopAppearanceTest, AnimationsOffReducesMotionAndTheEnvironmentOverrides)
{
    EXPECT_FALSE(animationsSettingReducesMotion(std::nullopt));
    EXPECT_FALSE(animationsSettingReducesMotion(wrapped(QVariant(true), 1)));
    EXPECT_TRUE(animationsSettingReducesMotion(wrapped(QVariant(false), 2)));
    EXPECT_FALSE(animationsSettingReducesMotion(wrapped(QVariant(uint(0)), 1)));

    EXPECT_EQ(reduceMotionOverride("1"), true);
    EXPECT_EQ(reduceMotionOverride(" TRUE\n"), true);
    EXPECT_EQ(reduceMotionOverride("0"), false);
    EXPECT_EQ(reduceMotionOverride(""), std::nullopt);
    // An empty optional equals neither true nor false, so these comparisons tell "no override"
    // apart from an explicit "0".
    EXPECT_EQ(reduceMotionOverride("maybe"), std::nullopt);
}

} // namespace
} // namespace vistrel
