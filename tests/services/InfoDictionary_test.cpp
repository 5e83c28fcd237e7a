#include "services/info/InfoDictionary.h"
#include "services/system/MemoryPressureMonitor.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>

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

// The open descriptors of this process, to see that a monitor leaves none behind.
int openDescriptors()
{
    int count = 0;
    for (int fd = 0; fd < 4096; ++fd)
        count += ::fcntl(fd, F_GETFD) != -1;
    return count;
}

TEST(MemoryPressureMonitor, WritesItsTriggerWhereItCanAndIsSilentWhereItCannot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const int before = openDescriptors();

    // A file that takes the trigger: the monitor watches it, and the trigger arrives as the kernel
    // expects it, with its terminating zero.
    const QString accepting = folder.filePath(QStringLiteral("memory"));
    ASSERT_TRUE(test::writeFile(accepting, {}));
    {
        MemoryPressureMonitor monitor(accepting);
        EXPECT_TRUE(monitor.isWatching());
        int warnings = 0;
        QObject::connect(&monitor, &MemoryPressureMonitor::memoryWarning, [&] { ++warnings; });
        QCoreApplication::processEvents(); // no pressure event is pending: no warning
        EXPECT_EQ(warnings, 0);
        EXPECT_EQ(test::readFile(accepting), QByteArray("some 150000 1000000", 20));
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    EXPECT_EQ(openDescriptors(), before) << "the watched file is closed with the monitor";

    // No file, a folder in its place, a file that refuses every trigger: not watching, and
    // nothing left open.
    const QString cases[] = {QStringLiteral("/nonexistent/pressure/memory"), folder.path(),
                             QStringLiteral("/dev/full")};
    for (const QString &path : cases) {
        MemoryPressureMonitor monitor(path);
        EXPECT_FALSE(monitor.isWatching()) << path.toStdString();
        EXPECT_EQ(openDescriptors(), before) << path.toStdString();
    }
}

} // namespace
} // namespace vistrel
