/*
 * Checks that exported pictures are copied into the photo library folder as a whole set or not at
 * all. Most tests export small flat-coloured tiles and pass their files to saveToPhotoLibrary,
 * which works on a pool thread and answers through the event loop. They then look at three places:
 * the library folder, the exported files and the errors recorded by the analytics fixture. One
 * test drives PhotoLibraryTransaction directly because it needs a fixed time, and the last checks
 * only the file names.
 */
#include "media/library/PhotoLibrary.h"

#include "ExportFolderFixture.h"
#include "MediaFixtures.h"
#include "media/library/PhotoLibraryTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

namespace vistrel {
namespace {

using namespace vistrel::test;

class PhotoLibraryTest : public ExportFolderTest {
protected:
    // The base class goes first because library() builds on cacheHome(). The previous value of the
    // variable is kept so that TearDown can put it back before the base class is torn down.
    void SetUp() override
    {
        ExportFolderTest::SetUp();
        m_savedLibrary = qgetenv("VISTREL_PHOTO_LIBRARY");
        qputenv("VISTREL_PHOTO_LIBRARY", QFile::encodeName(library()));
    }
    void TearDown() override
    {
        qputenv("VISTREL_PHOTO_LIBRARY", m_savedLibrary);
        ExportFolderTest::TearDown();
    }
    // cleanPath resolves the ".." in the text alone, so the folder need not exist yet: a cache
    // home of /t/cache gives /t/Pictures/Vistrel.
    QString library() const { return QDir::cleanPath(cacheHome() + QStringLiteral("/../Pictures/Vistrel")); }

    // Exports n distinct tiles and returns their files.
    QList<QUrl> exportTiles(int count)
    {
        QList<QImage> tiles;
        for (int i = 0; i < count; ++i) {
            QImage tile(16, 16, QImage::Format_RGB32);
            // The red value tells the tiles apart after saving: tile 3 has red 30. It stays within
            // a byte up to i = 25.
            tile.fill(qRgb(10 * i, 0, 0));
            tiles << tile;
        }
        return test::exportPictures(tiles, QStringLiteral("grid")).files;
    }

    // onMainThread starts true and is and-ed with each call, so one call on another thread clears
    // it for good. With no call at all it stays true, so it means something only together with
    // calls.
    struct Answer {
        int calls = 0;
        bool success = false;
        bool onMainThread = true;
    };

    // Saves and waits, spinning the event loop, until the answer has come and the worker is done,
    // so that a second call, which it would have posted by then, is seen too.
    Answer save(const QList<QUrl> &files)
    {
        // Shared with the callback, which may still run after the ten-second wait below has given
        // up and save() has returned.
        auto answer = std::make_shared<Answer>();
        saveToPhotoLibrary(AnalyticsManager::shared(), files, [answer](bool success) {
            ++answer->calls;
            answer->success = success;
            answer->onMainThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        QElapsedTimer timer;
        timer.start();
        while (answer->calls == 0 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        return *answer;
    }

    // Hidden entries and folders are listed too, so a leftover staging folder would show. Sorting
    // by name makes the index the place in name order; a missing folder gives an empty list.
    QStringList libraryFiles() const
    {
        return QDir(library()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QByteArray m_savedLibrary;
};

TEST_F(PhotoLibraryTest, FilesArriveInListOrderAndTheExportIsRemoved)
{
    const QList<QUrl> files = exportTiles(9);
    ASSERT_EQ(files.size(), 9);
    QList<QUrl> reversed(files.rbegin(), files.rend()); // as the grid saves them: bottom-right first
    const Answer answer = save(reversed);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.success);
    EXPECT_TRUE(answer.onMainThread);

    const QStringList added = libraryFiles();
    ASSERT_EQ(added.size(), 9);
    for (int i = 0; i < 9; ++i) {
        QFile copy(library() + QLatin1Char('/') + added[i]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QImage image = QImage::fromData(copy.readAll());
        // The list was reversed, so file i holds tile 8 - i: the first has red 80, the last red 0.
        EXPECT_LE(channelDistance(image.pixel(8, 8), qRgb(10 * (8 - i), 0, 0)), 2) << added[i].toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(exportsRoot() + QStringLiteral("/grid")));
    EXPECT_TRUE(m_analytics->errors().empty());
}

TEST_F(PhotoLibraryTest, NothingIsOverwrittenAndASecondSaveAddsNewNames)
{
    const Answer first = save(exportTiles(2));
    const Answer second = save(exportTiles(2));
    EXPECT_TRUE(first.success && second.success);
    EXPECT_EQ(libraryFiles().size(), 4);

    // A photo already holding a name of the set moves the whole set on: here the first name of
    // the stamp a save starts from is taken, and the second name of the next millisecond.
    const QDateTime now(QDate(2024, 5, 18), QTime(17, 42, 9, 120));
    const auto name = [&](int ms, int position) {
        return PhotoLibraryTransaction::photoName(now.addMSecs(ms).toString(QStringLiteral("yyyyMMdd_HHmmsszzz")),
                                                  position, 2, QStringLiteral("jpg"));
    };
    // With stamps ending in 120, 121 and 122, the first is blocked at photo 1 and the second at
    // photo 2 only, so the set must land on 122 without leaving photo 1 of 121 behind.
    const QStringList taken{name(0, 1), name(1, 2)};
    for (const QString &photo : taken)
        writeFile(library() + QLatin1Char('/') + photo, "a photo of the user");
    const PhotoLibraryTransaction::Result result = PhotoLibraryTransaction(library()).add(exportTiles(2), now);
    ASSERT_TRUE(result.success) << result.errorText.toStdString();
    EXPECT_EQ(result.added,
              (QStringList{library() + QLatin1Char('/') + name(2, 1), library() + QLatin1Char('/') + name(2, 2)}));
    for (const QString &photo : taken) {
        QFile file(library() + QLatin1Char('/') + photo);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "a photo of the user");
    }
    EXPECT_EQ(libraryFiles().size(), 4 + 2 + 2) << "nothing left of the attempts, no staging folder";
}

TEST_F(PhotoLibraryTest, AFailureAddsNothingAndKeepsTheExportedFiles)
{
    QList<QUrl> files = exportTiles(3);
    // The missing file sits second, with real files on both sides, so the failure comes in the
    // middle of the list.
    files.insert(1, QUrl::fromLocalFile(outside() + QStringLiteral("/missing.jpg")));
    const Answer answer = save(files);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(libraryFiles().isEmpty()); // not even the staging folder
    for (const QUrl &file : files.mid(0, 1) + files.mid(2))
        EXPECT_TRUE(QFileInfo::exists(file.toLocalFile()));
    ASSERT_EQ(m_analytics->errors().size(), 1u);
    const ParameterMap report = m_analytics->errors()[0].parameters;
    EXPECT_EQ(parameterText(report, AppParameterKey::error_domain), "photo_save");
    EXPECT_EQ(parameterText(report, AppParameterKey::error_code), std::to_string(ENOENT));
    EXPECT_EQ(parameterText(report, AppParameterKey::error), "No such file or directory");
}

TEST_F(PhotoLibraryTest, AnUnusableLibraryFolderIsRefusedWithStatus2)
{
    // No folder can be made below a regular file, even when the tests run as root, which
    // permission bits would not stop.
    writeFile(cacheHome() + QStringLiteral("/blocker")); // a file where a folder would have to be
    qputenv("VISTREL_PHOTO_LIBRARY", QFile::encodeName(cacheHome() + QStringLiteral("/blocker/Vistrel")));
    const QList<QUrl> files = exportTiles(2);
    const Answer answer = save(files);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(answer.onMainThread);
    for (const QUrl &file : files)
        EXPECT_TRUE(QFileInfo::exists(file.toLocalFile()));
    ASSERT_EQ(m_analytics->errors().size(), 1u);
    const ParameterMap report = m_analytics->errors()[0].parameters;
    EXPECT_EQ(parameterText(report, AppParameterKey::error_domain), "photo_save_permission");
    EXPECT_EQ(parameterText(report, AppParameterKey::error_code), "2");
    EXPECT_EQ(parameterText(report, AppParameterKey::error), "Photo library add-only authorization denied/restricted.");
    EXPECT_EQ(report.count(AppParameterKey::feature_name), 0u);
}

TEST_F(PhotoLibraryTest, AnEmptyListSucceedsAndMakesTheLibraryFolder)
{
    const Answer answer = save({});
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.success);
    // Checked separately because libraryFiles() is also empty when the folder does not exist.
    EXPECT_TRUE(QFileInfo(library()).isDir());
    EXPECT_TRUE(libraryFiles().isEmpty());
}

TEST(PhotoLibraryNames, NamesSortInListOrder)
{
    QStringList names;
    // The positions cross from one digit to two and three: without leading zeros, 10 would sort
    // before 2.
    for (int position : {1, 2, 9, 10, 11, 100})
        names << PhotoLibraryTransaction::photoName(QStringLiteral("20240518_174209123"), position, 100,
                                                    QStringLiteral("jpg"));
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(sorted, names);
    EXPECT_EQ(names[0], QStringLiteral("Vistrel_20240518_174209123_001.jpg"));
}

} // namespace
} // namespace vistrel
