/*
 * Checks a settings store against real files in a temporary folder: what the text on disk looks
 * like, what a second store reads back, and what survives damage, failed writes and other writers.
 * Tests usually write through one store, then open another on the same path, because the first
 * could answer from memory and prove nothing about the file. Typed wrappers and the preference
 * domains are exercised over the same store. The two-process test starts this very test binary
 * again, with the disabled helper test selected and its file and key prefix passed in the
 * environment.
 */
#include "core/storage/VistrelStorage.h"
#include "services/settings/AppPreferences.h"
#include "services/settings/DesktopPreferences.h"
#include "services/settings/SettingsFileStore.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace vistrel {
namespace {

using test::readFile;
using test::writeFile;

// Taken from the same enum keys the typed wrappers are given, so a direct data(gridKey) reads the
// entry that a VistrelStorage for gridLayout wrote.
const std::string gridKey(storedName(UserDefaultKey::gridLayout));
const std::string colorKey(storedName(UserDefaultKey::squareCropBorderColor));
const std::string stepsKey(storedName(UserDefaultKey::onboardingCompletedSteps));

class SettingsFileStoreTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("com.dorwick.vistrel.storage.conf")) const
    {
        return m_folder.path() + QLatin1Char('/') + name;
    }
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder,
    // which is deleted with its contents afterwards.
    QTemporaryDir m_folder;
};

TEST_F(SettingsFileStoreTest, SuiteKeepsExactJsonUnderStoredNamesReadably)
{
    const std::string color = R"({"red":1,"green":0.5,"blue":0,"alpha":1})";
    {
        SettingsFileStore store(path());
        // The store lives on the stack, so the shared_ptr gets a deleter that does nothing; the
        // default one would delete a local object. The wrapper must therefore not outlive the
        // store.
        VistrelStorage<std::string> layout(UserDefaultKey::gridLayout, "r3x3",
                                           std::shared_ptr<PreferenceStore>(&store, [](auto *) {}));
        layout.set("r2x3");
        store.setData(colorKey, color);
        store.setData(stepsKey, R"(["welcome","grid"])");
        EXPECT_TRUE(store.isPersisted());
    }
    const QByteArray file = readFile(path());
    // The wrapper stores JSON, so the text r2x3 is held as "r2x3" with its quotes, and the file
    // shows each quote with a backslash before it.
    EXPECT_TRUE(file.contains("vistrel.grid.layout=\\\"r2x3\\\"")) << file.constData();
    EXPECT_TRUE(file.contains("vistrel.squareCrop.borderColor=")) << file.constData();
    EXPECT_FALSE(file.contains("[vistrel")) << "keys must not become groups: " << file.constData();

    SettingsFileStore reopened(path());
    EXPECT_EQ(reopened.data(gridKey), "\"r2x3\"");
    EXPECT_EQ(reopened.data(colorKey), color);
    EXPECT_EQ(reopened.data(stepsKey), R"(["welcome","grid"])");
    // The keys were written as grid, color, steps but are expected as grid, steps, color: the
    // listing does not follow the order of writing.
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{gridKey, stepsKey, colorKey}));
}

TEST_F(SettingsFileStoreTest, EveryWriteReplacesTheWholeFileAtOnce)
{
    // A new file moved over the old one (a new inode each time) is what keeps a crash in the
    // middle of a write from leaving half a file behind.
    const auto inode = [this] {
        // Gives 0 when the file cannot be examined. The check of first against 0 below is needed
        // because a missing file followed by a real one would also count as two different inodes.
        struct stat info {};
        return ::stat(QFile::encodeName(path()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    SettingsFileStore store(path());
    store.setInteger("counter", 1);
    const ino_t first = inode();
    store.setInteger("counter", 2);
    const ino_t second = inode();
    EXPECT_NE(first, ino_t(0));
    EXPECT_NE(first, second);
    EXPECT_EQ(SettingsFileStore(path()).integer("counter"), 2);
    // Hidden files are listed too, so a temporary or lock file left beside the settings after a
    // write fails the test.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("com.dorwick.vistrel.storage.conf")});
}

TEST_F(SettingsFileStoreTest, StandardDomainCountersAreNativeValues)
{
    const QString file = path(QStringLiteral("com.dorwick.vistrel.conf"));
    {
        SettingsFileStore store(file);
        store.setInteger(StandardDefaultsKey::appLaunchCount, 3);
        store.setText(StandardDefaultsKey::lastRatedVersion, "1.2.0");
        store.setReal(StandardDefaultsKey::lastReviewPromptDate, 1765432100.25);
    }
    const QByteArray text = readFile(file);
    // Unlike the JSON entries of the suite, these values stand in the file bare, without quotes or
    // escapes.
    EXPECT_TRUE(text.contains("AppLaunchCountKey=3\n")) << text.constData();
    EXPECT_TRUE(text.contains("LastRatedVersionKey=1.2.0\n")) << text.constData();
    EXPECT_TRUE(text.contains("LastReviewPromptDateKey=1765432100.25\n")) << text.constData();

    SettingsFileStore reopened(file);
    EXPECT_EQ(reopened.integer(StandardDefaultsKey::appLaunchCount), 3);
    EXPECT_EQ(reopened.text(StandardDefaultsKey::lastRatedVersion), "1.2.0");
    // The fraction .25 is exact in binary, so plain equality works here. Writing the number with
    // only six significant digits would give 1.76543e+09 and lose both the seconds and the
    // fraction.
    EXPECT_EQ(reopened.real(StandardDefaultsKey::lastReviewPromptDate), 1765432100.25);
    // Text that is no number must read as absent, not as 0, so that a caller can still apply its
    // own default.
    EXPECT_EQ(reopened.integer(StandardDefaultsKey::lastRatedVersion), std::nullopt);
}

TEST_F(SettingsFileStoreTest, DamagedFileGivesDefaultsForWhatCannotBeReadAndKeepsTheRest)
{
    // A hand edit: a stray line, a list where a value belongs, and a file cut off mid-entry.
    writeFile(path(), "[General]\n"
                      "vistrel.swipeable.aspectRatio=\\\"r4x3\\\"\n"
                      "this line is not an entry\n"
                      "vistrel.grid.layout=r1x3,r2x3\n"
                      "vistrel.appearance.mode=\\\"da");
    SettingsFileStore store(path());
    EXPECT_EQ(store.data("vistrel.swipeable.aspectRatio"), "\"r4x3\"");
    // The unquoted comma makes the settings format read r1x3,r2x3 as a list of two, which is no
    // single value, so the key counts as absent and the wrapper below falls back to r3x3.
    EXPECT_EQ(store.data(gridKey), std::nullopt);
    VistrelStorage<std::string> mode(UserDefaultKey::appearanceMode, "system",
                                     std::shared_ptr<PreferenceStore>(&store, [](auto *) {}));
    VistrelStorage<std::string> layout(UserDefaultKey::gridLayout, "r3x3",
                                       std::shared_ptr<PreferenceStore>(&store, [](auto *) {}));
    // The cut-off entry leaves "da without its closing quote, which is not valid JSON, so the
    // wrapper answers with its default.
    EXPECT_EQ(mode.value(), "system");
    EXPECT_EQ(layout.value(), "r3x3");

    // Writing an unrelated key rewrites the damaged file; the entry that could be read must come
    // through that rewrite.
    store.setData(colorKey, "{}");
    EXPECT_TRUE(store.isPersisted());
    SettingsFileStore reopened(path());
    EXPECT_EQ(reopened.data("vistrel.swipeable.aspectRatio"), "\"r4x3\"");
    EXPECT_EQ(reopened.data(colorKey), "{}");
}

TEST_F(SettingsFileStoreTest, GarbledFilesStillReadTheirGoodEntriesAndTakeNewWrites)
{
    const struct {
        const char *name;
        // A QByteArray rather than a C string, because the binary case holds a zero byte that
        // would end the text early. Its explicit length is 5 bytes of noise and newline, 10 for
        // the section line, 20 for the key and equals sign and 9 for the escaped value and
        // newline: 44.
        QByteArray content;
    } cases[] = {
        {"unterminated section",
         "[General\nvistrel.grid.layout=\\\"r1x3\\\"\n[General]\nvistrel.grid.layout=\\\"r1x3\\\"\n"},
        {"binary noise", QByteArray("\xff\xfe\x00\x01\n[General]\nvistrel.grid.layout=\\\"r1x3\\\"\n", 44)},
        {"bad escapes", "[General]\n%ZZ%=1\nvistrel.grid.layout=\\\"r1x3\\\"\n"},
        {"no equals sign", "[General]\njust a key\nvistrel.grid.layout=\\\"r1x3\\\"\n"},
        {"empty key", "[General]\n=orphan\nvistrel.grid.layout=\\\"r1x3\\\"\n"},
        {"empty section", "[]\nx=1\n[General]\nvistrel.grid.layout=\\\"r1x3\\\"\n"},
    };
    for (const auto &entry : cases) {
        QFile::remove(path());
        writeFile(path(), entry.content);
        SettingsFileStore store(path());
        // Every case carries one good grid entry after the damage, so a reader that gives up at
        // the first bad line fails here.
        EXPECT_EQ(store.data(gridKey), "\"r1x3\"") << entry.name;
        store.setData(colorKey, "{}");
        EXPECT_TRUE(store.isPersisted()) << entry.name;
        SettingsFileStore reopened(path());
        EXPECT_EQ(reopened.data(colorKey), "{}") << entry.name;
        EXPECT_EQ(reopened.data(gridKey), "\"r1x3\"") << entry.name;
    }
}

TEST_F(SettingsFileStoreTest, UnreadableFileGivesDefaultsWithoutCrashing)
{
    QDir().mkpath(path()); // a folder where the file belongs: neither readable nor replaceable
    SettingsFileStore store(path());
    EXPECT_EQ(store.data(gridKey), std::nullopt);
    store.setData(gridKey, "\"r1x3\"");
    // The write cannot reach the disk, yet the store must go on answering with the new value; only
    // isPersisted tells the caller that it is not saved.
    EXPECT_EQ(store.data(gridKey), "\"r1x3\"");
    EXPECT_FALSE(store.isPersisted());
}

TEST_F(SettingsFileStoreTest, UnwritableFolderKeepsValuesInMemoryUntilTheNextGoodWrite)
{
    // A plain file where the settings folder should be: no folder can be made there.
    const QString blocker = path(QStringLiteral("config"));
    writeFile(blocker, "not a folder");
    const QString file = blocker + QStringLiteral("/vistrel/com.dorwick.vistrel.storage.conf");

    SettingsFileStore store(file);
    store.setData(gridKey, "\"r1x3\"");
    store.setData(stepsKey, R"(["welcome"])");
    // Removing a key that was never set must neither disturb the two waiting values nor make the
    // store report itself as saved.
    store.remove(colorKey);
    EXPECT_FALSE(store.isPersisted());
    EXPECT_EQ(store.data(gridKey), "\"r1x3\"");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{gridKey, stepsKey}));

    QFile::remove(blocker);
    // This one write has to create the missing folders and carry the two earlier values along with
    // the new one, so three keys are expected on disk.
    store.setData(colorKey, "{}");
    EXPECT_TRUE(store.isPersisted());
    SettingsFileStore reopened(file);
    EXPECT_EQ(reopened.data(gridKey), "\"r1x3\"");
    EXPECT_EQ(reopened.data(stepsKey), R"(["welcome"])");
    EXPECT_EQ(reopened.data(colorKey), "{}");
}

TEST_F(SettingsFileStoreTest, TwoStoresOnOneFileKeepEachOthersWrites)
{
    SettingsFileStore first(path());
    SettingsFileStore second(path());
    for (int i = 0; i < 20; ++i) {
        // The stores take turns, so each write happens after the other store has changed the file.
        // A store that wrote back only what it had loaded at the start would drop the other's
        // keys; 20 from each must give 40.
        first.setInteger("first." + std::to_string(i), i);
        second.setInteger("second." + std::to_string(i), i);
    }
    SettingsFileStore reopened(path());
    EXPECT_EQ(reopened.keys().size(), 40u);
}

// Run as a child process by the next test: writes keys named after its prefix, one sync each.
// Disabled, so that it runs only when asked for and is not a test of its own.
TEST(DISABLED_SettingsFileStoreWriter, WritesItsKeysWhenRunAsHelper)
{
    const QString file = qEnvironmentVariable("VISTREL_SETTINGS_WRITER_FILE");
    const std::string prefix = qEnvironmentVariable("VISTREL_SETTINGS_WRITER_PREFIX").toStdString();
    // Without the variable there is no file to write to, as when someone runs the disabled tests
    // by hand, so the helper skips instead of failing.
    if (file.isEmpty())
        GTEST_SKIP() << "helper for TwoProcessesWritingDifferentKeysLoseNothing";
    SettingsFileStore store(file);
    for (int i = 0; i < 40; ++i)
        store.setInteger(prefix + std::to_string(i), i);
    EXPECT_TRUE(store.isPersisted());
}

TEST_F(SettingsFileStoreTest, TwoProcessesWritingDifferentKeysLoseNothing)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char *prefix : {"a.", "b."}) {
        auto process = std::make_unique<QProcess>();
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VISTREL_SETTINGS_WRITER_FILE"), path());
        environment.insert(QStringLiteral("VISTREL_SETTINGS_WRITER_PREFIX"), QString::fromLatin1(prefix));
        process->setProcessEnvironment(environment);
        // Both children are started before either is waited for, so that their writes can overlap;
        // waiting inside this loop would run them one after the other.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"),
                        QStringLiteral("--gtest_filter=DISABLED_SettingsFileStoreWriter.*")});
        writers.push_back(std::move(process));
    }
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(60000));
        // A failed expectation in the child makes its exit code nonzero, and its GoogleTest output
        // is then shown in the parent's message.
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().constData();
    }
    SettingsFileStore reopened(path());
    // Two writers with 40 keys each, numbered 0 to 39 under their own prefix, so any lost update
    // shows up as fewer than 80.
    EXPECT_EQ(reopened.keys().size(), 80u);
    EXPECT_EQ(reopened.integer("a.39"), 39);
    EXPECT_EQ(reopened.integer("b.39"), 39);
}

// Another process's write that leaves the file the same size with the same time to the
// millisecond as this store last saw it (two stores adding keys of equal length at once): this
// store's next write must merge into it, not put back the file it knew.
TEST_F(SettingsFileStoreTest, AWriteElsewhereOfTheSameSizeAndMillisecondIsNotLost)
{
    SettingsFileStore store(path());
    store.setInteger("a.1", 1);
    QByteArray other = readFile(path());
    ASSERT_TRUE(other.contains("a.1=1")) << other.constData();
    // Both entries are five bytes long, so the file keeps its size.
    other.replace("a.1=1", "b.1=2"); // the other process removed ours and added its own
    struct stat seen {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &seen), 0);
    const QString replacement = path() + QStringLiteral(".other");
    ASSERT_TRUE(writeFile(replacement, other));
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path()).constData()), 0);
    // Set after the rename, since the replacement arrives with its own times. The times are copied
    // as full timespec values, so the new file matches the old one beyond the millisecond.
    const timespec sameTimes[2] = {seen.st_atim, seen.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path()).constData(), sameTimes, 0), 0);

    store.setInteger("c.1", 3);

    SettingsFileStore reopened(path());
    EXPECT_EQ(reopened.integer("b.1"), 2) << readFile(path()).constData();
    EXPECT_EQ(reopened.integer("c.1"), 3);
    // The key this store wrote earlier was removed elsewhere, so merging must not bring it back:
    // only the change being made now, c.1, is added to what the file holds.
    EXPECT_EQ(reopened.integer("a.1"), std::nullopt);
}

TEST_F(SettingsFileStoreTest, ClearingTheSuiteLeavesTheStandardDomainAlone)
{
    auto domains = openDesktopPreferences(m_folder.path(), QStringLiteral("com.dorwick.vistrel"));
    domains.suite->setData(gridKey, "\"r1x3\"");
    domains.standard->setInteger(StandardDefaultsKey::appLaunchCount, 7);
    domains.suite->clear();

    auto reopened = openDesktopPreferences(m_folder.path(), QStringLiteral("com.dorwick.vistrel"));
    EXPECT_TRUE(reopened.suite->keys().empty());
    EXPECT_EQ(reopened.standard->integer(StandardDefaultsKey::appLaunchCount), 7);
    // Clearing empties the suite but leaves its file in place.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("com.dorwick.vistrel.storage.conf"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("com.dorwick.vistrel.conf"))));
}

TEST(DesktopPreferences, FirstLaunchReadsDefaultsAndWritesNothing)
{
    // This uses the default folder instead of a temporary one, so it needs a start with no suite
    // file there; the check below fails otherwise.
    auto domains = openDesktopPreferences();
    AppPreferences preferences(domains.suite);
    EXPECT_TRUE(preferences.onboardingCompletedSteps().value().empty());
    EXPECT_TRUE(domains.suite->keys().empty());
    EXPECT_TRUE(preferencesFolder().endsWith(QStringLiteral("/vistrel")));
    EXPECT_FALSE(QFile::exists(suiteFilePath(preferencesFolder(), QStringLiteral("com.dorwick.vistrel"))));

    preferences.onboardingCompletedSteps().set({"welcome"});
    // A second set of stores is opened on the same folder, so the step has to come from disk and
    // not from the first object's memory.
    AppPreferences reopened(openDesktopPreferences().suite);
    EXPECT_EQ(reopened.onboardingCompletedSteps().value(), std::vector<std::string>{"welcome"});
    domains.suite->clear();
}

} // namespace
} // namespace vistrel
