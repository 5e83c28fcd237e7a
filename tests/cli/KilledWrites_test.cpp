// Every store that writes files, killed by SIGKILL at each of its file calls in turn (see
// KillPoints.h): what is on disk afterwards is the state before the write or after it, never a
// mixture or a damaged file, and every write that was reported done is there.
#include "KillChildValues.h"
#include "KillPoints.h"
#include "media/library/PhotoLibraryTransaction.h"
#include "services/analytics/EventQueue.h"
#include "services/analytics/JsonLinesLog.h"
#include "services/feedback/FeatureRequestStore.h"
#include "services/settings/AppPreferences.h"
#include "services/settings/SettingsFileStore.h"
#include "support/JpegHeaderReading.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <map>
#include <set>

#include <jpeglib.h>

namespace vistrel {
namespace {

using test::ChildRun;
using test::KilledChild;
using test::runAtEveryKillPoint;

// Decodes every row with libjpeg; a warning (data cut short, a corrupt marker) fails too.
bool decodesCompletely(const QByteArray &bytes)
{
    // Returns true only when libjpeg reached the end of the image. With warnings set to fail, an
    // error jumps back to the setjmp below with a nonzero value, the decoding block is skipped and
    // `complete` is still false.
    test::JpegReadErrors errors;
    jpeg_decompress_struct info{};
    // libjpeg reports through the error manager even while it creates the decompressor, so the
    // manager has to be attached before jpeg_create_decompress.
    errors.attach(info, true);
    bool complete = false;
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        // The output size is known only after jpeg_start_decompress, so the row buffer cannot be
        // sized earlier.
        std::vector<JSAMPLE> row(size_t(info.output_width) * size_t(info.output_components));
        // Reading on to the last row is what brings a cut file to light: its header may be intact,
        // and jpeg_finish_decompress raises an error itself if rows are left unread.
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
        complete = true;
    }
    // Both paths come through here, the normal one and the jump after an error, so libjpeg's
    // memory is released either way.
    jpeg_destroy_decompress(&info);
    return complete;
}

// The regular files of a folder by name, hidden ones included.
std::map<QString, QByteArray> filesIn(const QString &folder)
{
    // The map sorts by name, and the photo library test relies on that order to pair library files
    // with tiles. A folder that does not exist gives an empty map.
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = test::readFile(QDir(folder).filePath(name));
    return files;
}

// Makes the folder hold exactly the given files. It is deleted first, so nothing a killed run left
// there reaches the next one. A failed ASSERT returns from this function alone; the caller goes
// on, with the failure recorded.
void copyFiles(const std::map<QString, QByteArray> &files, const QString &folder)
{
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto &[name, bytes] : files) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
}

// Gives each test a temporary folder of its own and an environment for the programs it starts.
// Tests add their variables to m_environment before they build a KilledChild, which takes a copy:
// a later change would not reach the child.
class KilledWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Points the tool's cache, config, data and state folders into the temporary folder, for
        // example XDG_CACHE_HOME to its xdg_cache_home, so that runs neither read nor change the
        // files of the user running the tests.
        for (const char *name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            m_environment.insert(QLatin1String(name), path(QString::fromLatin1(name).toLower()));
    }

    QString path(const QString &name) const { return m_root.filePath(name); }

    // A small smooth photo, so that a run of the tool takes little time.
    QString makePhoto()
    {
        // Red rises with x and green with y, both from 0 to 254 (299 * 255 / 300 in whole
        // numbers), so tiles cut from different places differ and a swapped tile shows up in a
        // byte comparison.
        QImage photo(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 300, y * 255 / 300, (x * y) % 256));
        }
        const QString file = path(QStringLiteral("photo.jpg"));
        EXPECT_TRUE(photo.save(file, "JPEG", 90));
        return file;
    }

    // Runs the tool to its normal end, without the preloaded library, to make the reference output
    // that killed runs are compared with. It uses m_environment as it is at the moment of the
    // call.
    void runTool(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(QString::fromUtf8(test::vistrelProgram), arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    QTemporaryDir m_root;
    // Starts from the environment of the test program, so that the children still find what they
    // need to run, such as library paths.
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

// Each round resets both folders, kills a save at its n-th change under the library folder, lets
// recover() settle the remains, and then accepts two outcomes: no new photo, or three that match
// the tiles in the --out folder.
TEST_F(KilledWritesTest, APhotoLibrarySaveAddsEveryFileOrNone)
{
    const QString photo = makePhoto();
    const QString out = path(QStringLiteral("tiles"));
    const QString library = path(QStringLiteral("library"));
    m_environment.insert(QStringLiteral("VISTREL_PHOTO_LIBRARY"), library);
    // The library already holds a photo of an earlier save; it must stay as it is.
    const QByteArray earlier = test::readFile(photo);

    // The library is the watched folder, so the tool's writes to the --out folder are not kill
    // points here. The environment is copied at this line, after VISTREL_PHOTO_LIBRARY was set.
    KilledChild child{QString::fromUtf8(test::vistrelProgram),
                      {QStringLiteral("grid"), photo, QStringLiteral("--layout"), QStringLiteral("1x3"),
                       QStringLiteral("--out"), out, QStringLiteral("--save")},
                      library,
                      m_environment};
    std::map<QString, QByteArray> tiles;
    // An ASSERT inside these lambdas leaves only the lambda. runAtEveryKillPoint looks for a
    // recorded failure after each killed run and stops there, so the first broken kill point is
    // the one reported.
    const long points = runAtEveryKillPoint(
        child,
        [&] {
            QDir(out).removeRecursively();
            copyFiles({{QStringLiteral("Vistrel_20260101_120000000_001.jpg"), earlier}}, library);
        },
        [&](long n, const ChildRun &, bool finished) {
            // The next save, in this or another process, first settles what a killed one left.
            PhotoLibraryTransaction::recover(library);
            tiles = filesIn(out);
            std::map<QString, QByteArray> added = filesIn(library);
            // Takes the earlier photo out of the map, which proves its name is still there and
            // leaves just what this save added.
            ASSERT_EQ(added.erase(QStringLiteral("Vistrel_20260101_120000000_001.jpg")), 1u) << n;
            EXPECT_TRUE(QDir(library).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
                << "a staging folder is left at kill point " << n;
            // A killed run that added nothing has passed already. One added file is enough to
            // demand the full three of the 1x3 layout, and a finished run must have them.
            if (finished || !added.empty()) {
                ASSERT_EQ(added.size(), 3u) << "kill point " << n;
                ASSERT_EQ(tiles.size(), 3u);
                // Library names differ from tile names, so the files are paired by position: the
                // first library name in sorted order against the first tile name, and so on. The
                // library's names therefore have to sort in tile order.
                auto tile = tiles.begin();
                for (const auto &[name, bytes] : added) {
                    EXPECT_TRUE(name.startsWith(QStringLiteral("Vistrel_"))) << name.toStdString();
                    EXPECT_EQ(bytes, tile->second) << name.toStdString() << " at kill point " << n;
                    EXPECT_TRUE(decodesCompletely(bytes)) << name.toStdString();
                    ++tile;
                }
            }
        });
    std::printf("photo library save: %ld kill points\n", points);
    // Guards against a test that passes without killing anything: if no call were counted, the
    // first run would end unkilled and the result would be 0.
    EXPECT_GT(points, 10);
}

// Where the tool stages its files: beside the --out folder the tiles are linked into place; on
// another file system they are copied.
enum class Staging { sameFileSystem, otherFileSystem };

class KilledOutFolderTest : public KilledWritesTest, public ::testing::WithParamInterface<Staging> {};

// Two reference runs give the allowed contents of each file. A killed run may leave a mix of files
// from both runs, but each one must be byte for byte a file of one of them.
TEST_P(KilledOutFolderTest, HoldsTheEarlierRunsFilesOrThisRunsNeverAHalfWrittenOne)
{
    // Lives until the end of the test, since each child run uses it as its cache. Its validity is
    // checked only in the case that needs it, so the other case also runs where /dev/shm is
    // absent.
    QTemporaryDir memoryCache(QStringLiteral("/dev/shm/vistrel-kill-XXXXXX"));
    if (GetParam() == Staging::otherFileSystem) {
        ASSERT_TRUE(memoryCache.isValid()) << "/dev/shm is needed for a cache on another file system";
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), memoryCache.path());
    }
    const QString photo = makePhoto();
    // The earlier run made nine tiles of a lower quality; this run makes three, and so removes the
    // six it does not write.
    const QString before = path(QStringLiteral("before"));
    const QString after = path(QStringLiteral("after"));
    // The reference runs come after the cache folder is chosen and before any kill. Quality 40
    // makes the earlier tiles differ in their bytes from those of the later run, which keeps the
    // default quality.
    runTool({QStringLiteral("grid"), photo, QStringLiteral("--out"), before, QStringLiteral("--quality"),
             QStringLiteral("40")});
    runTool({QStringLiteral("grid"), photo, QStringLiteral("--out"), after, QStringLiteral("--layout"),
             QStringLiteral("1x3")});
    const std::map<QString, QByteArray> earlier = filesIn(before);
    const std::map<QString, QByteArray> later = filesIn(after);
    // Nine and three are what the removal check depends on: with equal counts there would be no
    // leftover tiles for the killed run to remove.
    ASSERT_EQ(earlier.size(), 9u);
    ASSERT_EQ(later.size(), 3u);
    const QString out = path(QStringLiteral("out"));
    KilledChild child{QString::fromUtf8(test::vistrelProgram),
                      {QStringLiteral("grid"), photo, QStringLiteral("--out"), out, QStringLiteral("--layout"),
                       QStringLiteral("1x3")},
                      out,
                      m_environment};
    const long points = runAtEveryKillPoint(
        child, [&] { copyFiles(earlier, out); },
        [&](long n, const ChildRun &, bool finished) {
            const std::map<QString, QByteArray> files = filesIn(out);
            // Comparing the whole maps covers names as well as bytes, so a finished run may leave
            // neither an earlier tile it did not write nor a part file.
            if (finished) {
                EXPECT_EQ(files, later);
            }
            for (const auto &[name, bytes] : files) {
                // A file on its way into place may be left under its part name, but whole.
                QString placed = name;
                // The suffix has 13 characters: "a.jpg.vistrel-part" becomes "a.jpg". After a
                // finished run the name is not shortened, so a part file left behind matches
                // neither run and fails.
                if (placed.endsWith(QStringLiteral(".vistrel-part")) && !finished)
                    placed.chop(13);
                // A part file can only be on its way in from this run, so it is compared with the
                // later files alone. A file under its final name may come from either run.
                const auto old = placed == name ? earlier.find(name) : earlier.end();
                const auto fresh = later.find(placed);
                EXPECT_TRUE((old != earlier.end() && bytes == old->second) ||
                            (fresh != later.end() && bytes == fresh->second))
                    << name.toStdString() << " (" << bytes.size() << " bytes) is neither run's file at kill point "
                    << n;
                EXPECT_TRUE(decodesCompletely(bytes)) << name.toStdString() << " at kill point " << n;
            }
        });
    std::printf("--out (%s): %ld kill points\n",
                GetParam() == Staging::sameFileSystem ? "staged beside" : "staged elsewhere", points);
    EXPECT_GT(points, 6);
}

INSTANTIATE_TEST_SUITE_P(Staging, KilledOutFolderTest,
                         ::testing::Values(Staging::sameFileSystem, Staging::otherFileSystem));

// Makes the same four writes in the same order as the child's settings mode, but in this process
// and without a kill. Keep the two in step: a value the child writes and this function does not
// would be missing at the early kill points.
void writeSettings(const QString &file, int round)
{
    const auto store = std::make_shared<SettingsFileStore>(file);
    const test::SettingsValues values = test::settingsValues(round);
    store->setText("name", values.text);
    store->setInteger("count", values.integer);
    store->setReal("ratio", values.real);
    AppPreferences preferences(store);
    preferences.onboardingCompletedSteps().set(values.steps);
    ASSERT_TRUE(store->isPersisted());
}

TEST_F(KilledWritesTest, ASettingsWriteLeavesEveryValueBeforeOrAfter)
{
    const QString folder = path(QStringLiteral("settings"));
    const QString file = folder + QStringLiteral("/vistrel.conf");
    // Each value tells the rounds apart: 1000 against 1001, 0.25 against 1.25, three steps against
    // four, and a text of 300 times "a" against 300 times "b".
    const test::SettingsValues before = test::settingsValues(0);
    const test::SettingsValues after = test::settingsValues(1);
    KilledChild child{QString::fromUtf8(test::killChildProgram),
                      {QStringLiteral("settings"), file, QStringLiteral("1")},
                      folder,
                      m_environment};
    const long points = runAtEveryKillPoint(
        child,
        [&] {
            QDir(folder).removeRecursively();
            writeSettings(file, 0);
        },
        [&](long n, const ChildRun &, bool finished) {
            {
                // Reads the file as plain INI first, because a file that cannot be parsed shows in
                // the status. The scope closes this QSettings before the store opens the same
                // file.
                QSettings raw(file, QSettings::IniFormat);
                EXPECT_EQ(raw.status(), QSettings::NoError) << "kill point " << n;
            }
            const auto store = std::make_shared<SettingsFileStore>(file);
            const auto text = store->text("name");
            const auto integer = store->integer("count");
            const auto real = store->real("ratio");
            // Has to stop the check here, as the lines below dereference all three.
            ASSERT_TRUE(text && integer && real) << "a value is missing at kill point " << n;
            // The child makes four separate writes, so each value is checked by itself. Killed
            // between the first and the second, it rightly leaves the text of round 1 beside the
            // count 1000.
            EXPECT_TRUE(*text == before.text || *text == after.text) << n;
            EXPECT_TRUE(*integer == before.integer || *integer == after.integer) << n;
            EXPECT_TRUE(*real == before.real || *real == after.real) << n;
            AppPreferences preferences(store);
            const auto &steps = preferences.onboardingCompletedSteps().value();
            EXPECT_TRUE(steps == before.steps || steps == after.steps) << n;
            // The steps are the last thing the child writes, so finding the new ones shows that
            // the run got to its end.
            if (finished) {
                EXPECT_EQ(steps, after.steps);
            }
            // And the next write goes through at once: nothing the kill left behind holds it up
            // (a lock file cut short made it wait half a minute for the lock to go stale).
            QElapsedTimer clock;
            clock.start();
            store->setText("next", "written");
            EXPECT_TRUE(store->isPersisted()) << n;
            // Ten seconds leaves room for a slow machine and is still well under the half minute a
            // stale lock would cost.
            EXPECT_LT(clock.elapsed(), 10000) << "the next write waited on a lock at kill point " << n;
        });
    std::printf("settings write: %ld kill points\n", points);
    EXPECT_GT(points, 4);
}

// The committed numbers a child printed, one a line; a line cut by the kill is not one.
std::set<int> printedNumbers(const QByteArray &output)
{
    // The set drops duplicates and keeps the numbers sorted, so its last element is the highest
    // number printed. The empty piece after the final newline fails toInt and is left out.
    std::set<int> numbers;
    for (const QByteArray &line : output.split('\n')) {
        bool ok = false;
        const int n = line.toInt(&ok);
        if (ok)
            numbers.insert(n);
    }
    return numbers;
}

TEST_F(KilledWritesTest, TheAnalyticsQueueAndLogKeepEveryCommittedEvent)
{
    const QString folder = path(QStringLiteral("analytics"));
    const QString database = folder + QStringLiteral("/events.sqlite");
    const QString logFile = folder + QStringLiteral("/crash-reports.jsonl");
    // The setup commits events 0 to 4 and the child 5 to 16. Each of the child's lines has 40
    // letters of text and at least 61 bytes in all, so its twelve lines come to more than 700
    // bytes and outgrow one file of 600.
    constexpr int first = 5;
    constexpr int count = 12;
    constexpr qint64 maxLogBytes = 600; // a few lines a file: the log turns over within the run
    KilledChild child{QString::fromUtf8(test::killChildProgram),
                      {QStringLiteral("events"), database, logFile, QString::number(first), QString::number(count),
                       QString::number(maxLogBytes)},
                      folder,
                      m_environment};
    const long points = runAtEveryKillPoint(
        child,
        [&] {
            QDir(folder).removeRecursively();
            EventQueue queue(database, 100000);
            const JsonLinesLog log(logFile, maxLogBytes);
            for (int n = 0; n < first; ++n)
                ASSERT_TRUE(queue.append(test::eventPayload(n)) &&
                            log.append(QJsonObject{{QStringLiteral("event"), n}}));
        },
        [&](long n, const ChildRun &run, bool finished) {
            // The setup's events count as committed too. They also keep the set from being empty
            // when the child is killed before its first line, which the next use of rbegin()
            // needs.
            std::set<int> committed = printedNumbers(run.standardOutput);
            for (int e = 0; e < first; ++e)
                committed.insert(e);
            const int last = *committed.rbegin();
            {
                EventQueue queue(database, 100000);
                ASSERT_TRUE(queue.isOpen());
                std::set<int> queued;
                for (const EventQueue::Entry &entry : queue.oldest(1000)) {
                    // A payload that does not parse gives -1, and the comparison with the payload
                    // built for -1 then fails.
                    const int event = QJsonDocument::fromJson(entry.payload).object().value("event").toInt(-1);
                    EXPECT_EQ(entry.payload, test::eventPayload(event)) << "kill point " << n;
                    queued.insert(event);
                }
                for (const int e : committed)
                    EXPECT_TRUE(queued.count(e)) << "event " << e << " lost at kill point " << n;
                // The one append in flight when the kill came may have committed.
                EXPECT_LE(*queued.rbegin(), finished ? last : last + 1) << n;
                // Shows that the queue still takes events after the kill. The number 1000 lies far
                // outside the 0 to 16 of the run.
                EXPECT_TRUE(queue.append(test::eventPayload(1000))) << n;
            }
            // The log as the next launch finds it, after one more line.
            ASSERT_TRUE(JsonLinesLog(logFile, maxLogBytes).append(QJsonObject{{QStringLiteral("event"), 1000}}));
            std::vector<int> logged;
            // The ".1" file holds the older lines, so reading it first puts the numbers in the
            // order they were written.
            for (const QString &file : {logFile + QStringLiteral(".1"), logFile}) {
                const QByteArray bytes = test::readFile(file);
                if (bytes.isEmpty())
                    continue;
                EXPECT_TRUE(bytes.endsWith('\n')) << file.toStdString() << " at kill point " << n;
                // Trimming removes the last newline, which would otherwise yield an empty line
                // that is not valid JSON.
                for (const QByteArray &line : bytes.trimmed().split('\n')) {
                    QJsonParseError error{};
                    const QJsonDocument entry = QJsonDocument::fromJson(line, &error);
                    EXPECT_EQ(error.error, QJsonParseError::NoError)
                        << "a damaged line at kill point " << n << ": " << line.toStdString();
                    logged.push_back(entry.object().value("event").toInt(-1));
                }
            }
            // The log keeps the newest lines in order: every committed one from where it starts.
            ASSERT_FALSE(logged.empty());
            EXPECT_EQ(logged.back(), 1000) << n;
            // Say the child printed up to 10 and the log holds 9, 10, 11, 1000. The expected
            // numbers are 9 and 10; 1000 is dropped, then 11 as the line in flight, and the two
            // lists agree. This loop must run before the pops, because it needs the first logged
            // number even when 1000 is the only one.
            std::vector<int> expected;
            for (const int e : committed) {
                if (e >= logged.front())
                    expected.push_back(e);
            }
            logged.pop_back();
            if (!logged.empty() && logged.back() == last + 1 && !finished)
                logged.pop_back(); // the line in flight was written whole
            EXPECT_EQ(logged, expected) << "kill point " << n;
        });
    std::printf("analytics queue and log: %ld kill points\n", points);
    EXPECT_GT(points, count);
}

TEST_F(KilledWritesTest, TheFeatureBoardKeepsEveryCommittedRequest)
{
    const QString folder = path(QStringLiteral("board"));
    const QString database = folder + QStringLiteral("/feature-requests.sqlite");
    constexpr int count = 8;
    KilledChild child{QString::fromUtf8(test::featureBoardWriterProgram),
                      {QStringLiteral("flood"), database, QString::number(count)},
                      folder,
                      m_environment};
    const long points = runAtEveryKillPoint(
        child,
        [&] {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            FeatureRequestStore store(database);
            // This request is committed before the child starts, so it has to survive each kill.
            // The store closes when the lambda returns, before the child opens the database.
            ASSERT_EQ(store.propose(QStringLiteral("earlier"), QString(), QStringLiteral("E")), ProposalResult::added);
        },
        [&](long n, const ChildRun &run, bool finished) {
            {
                // Uses a named connection of its own for SQLite's integrity check, which answers
                // with the single row "ok" when it finds no damage.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
                db.setDatabaseName(database);
                ASSERT_TRUE(db.open());
                QSqlQuery check(db);
                ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
                EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok")) << "kill point " << n;
            }
            // Qt wants no QSqlDatabase or QSqlQuery of a connection alive when it is removed,
            // hence the scope above. Removing it frees the name for the next kill point.
            QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
            const std::set<int> committed = printedNumbers(run.standardOutput);
            FeatureRequestStore store(database);
            ASSERT_TRUE(store.isOpen());
            std::set<QString> titles;
            for (const FeatureRequest &request : store.requests(QStringLiteral("FLOOD")))
                titles.insert(request.title);
            EXPECT_TRUE(titles.count(QStringLiteral("earlier"))) << n;
            for (const int e : committed)
                EXPECT_TRUE(titles.count(QStringLiteral("flood %1").arg(e))) << e << " lost at kill point " << n;
            // One earlier request, those reported, and one that may have been committed but not
            // yet printed. Three printed numbers allow 1 + 3 + 1 = 5 titles; a finished run that
            // printed eight allows 9.
            const int limit = 1 + int(committed.size()) + (finished ? 0 : 1);
            EXPECT_LE(int(titles.size()), limit) << n;
            // The board must still accept a request after the kill. This comes after the titles
            // were read, so it does not count towards the limit.
            EXPECT_EQ(store.propose(QStringLiteral("after"), QString(), QStringLiteral("A")), ProposalResult::added);
        });
    std::printf("feature board: %ld kill points\n", points);
    EXPECT_GT(points, count);
}

} // namespace
} // namespace vistrel
