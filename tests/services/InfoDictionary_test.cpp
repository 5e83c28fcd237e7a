#include "services/info/InfoDictionary.h"
#include "services/system/MemoryPressureMonitor.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

TEST(InfoDictionary, TheCompiledInDictionaryNamesTheAppAndItsVersion)
{
    const InfoDictionary &info = InfoDictionary::main();
    EXPECT_EQ(info.bundleIdentifier(), QStringLiteral("com.dorwick.vistrel"));
    EXPECT_EQ(info.shortVersion(), QStringLiteral(VISTREL_VERSION));
    EXPECT_FALSE(info.bundleVersion().isEmpty());
    EXPECT_EQ(&info, &InfoDictionary::main());
}

TEST(InfoDictionary, MissingOrMalformedEntriesReadAsEmptyOrTheFixedIdentifier)
{
    const struct {
        const char *name;
        const char *json;
        const char *identifier;
        const char *key;
    } cases[] = {
        {"complete", R"({"CFBundleIdentifier": "org.example.app", "APP_SECRETS": {"AMPLITUDE_API_KEY": "k"}})",
         "org.example.app", "k"},
        {"not json", "{", "com.dorwick.vistrel", ""},
        {"not an object", "[1, 2]", "com.dorwick.vistrel", ""},
        {"secrets not a dictionary", R"({"APP_SECRETS": ["AMPLITUDE_API_KEY"]})", "com.dorwick.vistrel", ""},
        {"key not text", R"({"APP_SECRETS": {"AMPLITUDE_API_KEY": 7}})", "com.dorwick.vistrel", ""},
        {"identifier with a path", R"({"CFBundleIdentifier": "../../etc/x"})", "com.dorwick.vistrel", ""},
        {"identifier empty", R"({"CFBundleIdentifier": ""})", "com.dorwick.vistrel", ""},
    };
    for (const auto &entry : cases) {
        const auto info = InfoDictionary::fromJson(entry.json);
        EXPECT_EQ(info.bundleIdentifier(), QString::fromLatin1(entry.identifier)) << entry.name;
        EXPECT_EQ(info.secret(AppSecret::amplitudeApiKey), QString::fromLatin1(entry.key)) << entry.name;
        EXPECT_TRUE(info.secret(AppSecret::featureBoardApiKey).isEmpty()) << entry.name;
    }
}

TEST(MemoryPressureMonitor, IsSilentWithoutAPressureFile)
{
    MemoryPressureMonitor absent(QStringLiteral("/nonexistent/pressure/memory"));
    EXPECT_FALSE(absent.isWatching());
    // Whether this kernel offers a trigger to this user varies; either way nothing fails.
    MemoryPressureMonitor system;
    SUCCEED() << (system.isWatching() ? "watching" : "not offered here");
}

} // namespace
} // namespace vistrel
