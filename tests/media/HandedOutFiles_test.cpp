/*
 * Checks which exported files survive each clean-up. An exported file starts out disposable;
 * recording its URL in the shared `HandedOutFiles` protects it from `clearExportsFolder`, which
 * deletes the rest of the exports root. `removeAll` ends that protection by deleting the recorded
 * files, and `removeLeftovers` does the same from the record on disk, with no use of the in-memory
 * list. The tests also try to smuggle paths outside the root into both, and expect those files to
 * stay.
 */
#include "media/export/HandedOutFiles.h"

#include "media/ExportFolderFixture.h"
#include "media/export/PrivateTempFolder.h"

#include <QFileInfo>

namespace vistrel {
namespace {

class HandedOutFilesTest : public test::ExportFolderTest {
protected:
    void SetUp() override
    {
        ExportFolderTest::SetUp();
        ASSERT_TRUE(PrivateTempFolder::ensure());
    }
    void TearDown() override
    {
        // The shared object outlives a test, so what one test recorded has to go before the next
        // begins, and while the folders of the base fixture still exist.
        HandedOutFiles::shared().removeAll();
        ExportFolderTest::TearDown();
    }

    // A file in a new per-export folder, as a writer leaves it.
    QString exported(const QString &feature, const QString &name = QStringLiteral("tile-1.jpg"))
    {
        const std::optional<QString> folder = makeExportDirectory(feature).path;
        EXPECT_TRUE(folder);
        const QString path = folder.value_or(QString()) + QLatin1Char('/') + name;
        writeFile(path);
        return path;
    }
    static bool exists(const QString &path) { return QFileInfo::exists(path); }
};

TEST_F(HandedOutFilesTest, HomesClearingKeepsHandedOutFilesAndClearsTheRest)
{
    const QString copied = exported(QStringLiteral("grid-tile"));
    const QString sibling = QFileInfo(copied).path() + QStringLiteral("/tile-2.jpg");
    writeFile(sibling);
    const QString other = exported(QStringLiteral("panorama"), QStringLiteral("slide-1.jpg"));
    HandedOutFiles::shared().record({QUrl::fromLocalFile(copied)});

    clearExportsFolder(HandedOutFiles::shared());
    EXPECT_TRUE(exists(copied));
    // Protection goes by file, not by folder: tile-2.jpg lies beside the recorded tile-1.jpg and
    // is still deleted.
    EXPECT_FALSE(exists(sibling));
    EXPECT_FALSE(exists(other));
    EXPECT_FALSE(exists(exportsRoot() + QStringLiteral("/panorama")));

    clearExportsFolder(HandedOutFiles::shared()); // a second visit to Home
    EXPECT_TRUE(exists(copied));

    HandedOutFiles::shared().removeAll(); // the app quits
    EXPECT_FALSE(exists(copied));
    EXPECT_FALSE(exists(QFileInfo(copied).path())) << "the emptied export folder goes too";
    EXPECT_FALSE(exists(HandedOutFiles::recordPath()));
    // With nothing recorded any more, the same call that kept `copied` twice now takes the exports
    // root itself.
    clearExportsFolder(HandedOutFiles::shared());
    EXPECT_FALSE(exists(exportsRoot()));
}

TEST_F(HandedOutFilesTest, OnlyFilesInsideTheExportsRootAreRecorded)
{
    const QString tile = exported(QStringLiteral("grid"));
    const QString picked = outside() + QStringLiteral("/holiday.jpg");
    writeFile(picked);
    // One of four URLs qualifies. The third begins with the root's path but climbs out of it
    // through "..", so comparing text prefixes would wrongly admit it; the fourth is not a local
    // file.
    HandedOutFiles::shared().record({QUrl::fromLocalFile(tile), QUrl::fromLocalFile(picked),
                                     QUrl::fromLocalFile(exportsRoot() + QStringLiteral("/../escape.jpg")),
                                     QUrl(QStringLiteral("https://example.org/tile-1.jpg"))});
    EXPECT_EQ(HandedOutFiles::shared().paths(), QSet<QString>{tile});

    HandedOutFiles::shared().removeAll();
    EXPECT_FALSE(exists(tile));
    EXPECT_TRUE(exists(picked)) << "a file the app did not write is never deleted";
}

TEST_F(HandedOutFilesTest, TheNextStartRemovesWhatACrashedRunHandedOut)
{
    // The space, # and % must survive the trip through the record, which holds encoded URLs: read
    // back unencoded, the # would start a fragment and the name would be cut at "square 1".
    const QString copied = exported(QStringLiteral("square"), QStringLiteral("square 1#%.jpg"));
    const QString kept = exported(QStringLiteral("grid"));
    HandedOutFiles::shared().record({QUrl::fromLocalFile(copied)});
    ASSERT_TRUE(exists(HandedOutFiles::recordPath()));

    // The run ends without quitting: the record on disk is all the next start knows.
    HandedOutFiles::removeLeftovers();
    EXPECT_FALSE(exists(copied));
    EXPECT_TRUE(exists(kept)) << "only the recorded files go";
    EXPECT_FALSE(exists(HandedOutFiles::recordPath()));
}

TEST_F(HandedOutFilesTest, ARecordNamingFilesOutsideTheExportsRootDeletesNothingThere)
{
    const QString precious = outside() + QStringLiteral("/precious.jpg");
    writeFile(precious);
    const QString tile = exported(QStringLiteral("grid"));
    // One encoded URL a line. The valid tile comes last, after two outside paths, a line of junk
    // and a blank one, so its deletion shows that a rejected line does not end the reading.
    writeFile(HandedOutFiles::recordPath(), QUrl::fromLocalFile(precious).toEncoded() + "\n" +
                                                QUrl::fromLocalFile(exportsRoot() + "/../../precious.jpg").toEncoded() +
                                                "\nnot a url\n\n" + QUrl::fromLocalFile(tile).toEncoded() + "\n");
    HandedOutFiles::removeLeftovers();
    EXPECT_TRUE(exists(precious));
    EXPECT_FALSE(exists(tile));
}

} // namespace
} // namespace vistrel
