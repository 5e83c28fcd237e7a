/*
 * Drives a share sheet through copying, showing in a folder, opening, dragging out and dismissing,
 * with a recorder in place of the desktop. Each test sets the answers the recorder will give,
 * calls the sheet, then compares the recorded requests with the sheet's signals and return values.
 * The clipboard test goes through QGuiApplication instead, so it needs a running GUI application.
 * The file manager answers through a callback, which a test can hold back to look at the sheet
 * while it waits or to answer after the sheet is gone. The table test at the end also checks the
 * shared HandedOutFiles list, which outlives each sheet and so has to be emptied between cases.
 */
#include "services/share/NativeShareSheet.h"

#include "media/export/ExportFolders.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"
#include "services/HandedOutList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace vistrel {
namespace {

using test::handedOutList;

// Tests hold it by shared_ptr alongside the sheet, so the recorded calls stay readable after the
// sheet is destroyed.
class RecordingShareActions final : public ShareActions {
public:
    // The request is recorded before it is answered. By default the callback runs inside this
    // call, so the sheet has its answer before showInFolder() returns; with answersLater it is
    // parked until the test calls it.
    void showInFileManager(const QList<QUrl> &files, std::function<void(bool)> answered) override
    {
        shown << files;
        // Only one callback is kept: a second request before the first is answered would replace
        // it, which is why the waiting test also checks that just one request arrives.
        if (answersLater)
            pendingAnswer = std::move(answered);
        else
            answered(fileManagerAnswers);
    }
    // A refused URL is not recorded, so `opened` lists only what was opened successfully.
    bool open(const QUrl &url) override
    {
        if (!opens)
            return false;
        opened << url;
        return true;
    }
    Qt::DropAction drag(QObject *source, QMimeData *data) override
    {
        dragSource = source;
        // Takes ownership of the data, as QDrag does, and deletes that of the previous drag. The
        // test can therefore inspect it after dragOut() has returned.
        dragged.reset(data);
        return dropAction;
    }
    bool fileManagerAnswers = true;
    bool opens = true;
    bool answersLater = false;
    std::function<void(bool)> pendingAnswer;
    Qt::DropAction dropAction = Qt::CopyAction;
    QList<QList<QUrl>> shown;
    QList<QUrl> opened;
    QObject *dragSource = nullptr;
    std::unique_ptr<QMimeData> dragged;
};

// The names run downwards, so sorting them would show up as a changed order. Two files share
// folder a, which tests that folders are not opened twice, and the space in "tile 1.jpg" tests the
// encoding.
const QList<QUrl> tiles{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a/tile-9.jpg")),
                        QUrl::fromLocalFile(QStringLiteral("/exports/grid/a/tile-8.jpg")),
                        QUrl::fromLocalFile(QStringLiteral("/exports/grid/b/tile 1.jpg"))};

TEST(NativeShareSheet, KeepsTheItemsInOrderAndSignalsTheirChange)
{
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>(), &handedOutList());
    int changed = 0;
    QObject::connect(&sheet, &NativeShareSheet::itemsChanged, [&] { ++changed; });
    sheet.setItems(tiles);
    // Setting an equal list again must not signal, so the count stays at 1.
    sheet.setItems(tiles);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(sheet.items(), tiles);
    EXPECT_EQ(sheet.count(), 3);
    EXPECT_EQ(sheet.fileNames(), (QStringList{"tile-9.jpg", "tile-8.jpg", "tile 1.jpg"}));
    EXPECT_EQ(sheet.property("items").value<QList<QUrl>>(), tiles); // what QML binds to
}

TEST(NativeShareSheet, CopyPutsTheFilesOnTheClipboardAsAUriList)
{
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>(), &handedOutList());
    sheet.setItems(tiles);
    ASSERT_TRUE(sheet.copyToClipboard());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), tiles);
    // The plain text holds local paths, one a line, with the space left as it is; the URI form
    // belongs to text/uri-list only.
    EXPECT_EQ(data->text(),
              QStringLiteral("/exports/grid/a/tile-9.jpg\n/exports/grid/a/tile-8.jpg\n/exports/grid/b/tile 1.jpg"));
}

TEST(NativeShareSheet, ShowInFolderAsksTheFileManagerThenFallsBackToTheFolders)
{
    auto actions = std::make_shared<RecordingShareActions>();
    NativeShareSheet sheet(actions, &handedOutList());
    QStringList handedOn;
    QObject::connect(&sheet, &NativeShareSheet::handedOn, [&](const QString &text) { handedOn << text; });
    sheet.setItems(tiles);
    sheet.showInFolder();
    ASSERT_EQ(actions->shown.size(), 1);
    EXPECT_EQ(actions->shown[0], tiles);
    EXPECT_TRUE(actions->opened.isEmpty());
    EXPECT_EQ(handedOn, QStringList{QString()}) << "the file manager shows itself; nothing to confirm";

    // On a refusal the sheet opens the containing folders, each once and in order of first
    // appearance: three files in a, a and b give two folders.
    actions->fileManagerAnswers = false;
    sheet.showInFolder();
    EXPECT_EQ(actions->opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a")),
                                            QUrl::fromLocalFile(QStringLiteral("/exports/grid/b"))}));
    // The fallback counts as handing on too, so the second showInFolder() adds a second signal and
    // leaves no failure text.
    EXPECT_EQ(handedOn.size(), 2);
    EXPECT_TRUE(sheet.failure().isEmpty());

    actions->opened.clear();
    EXPECT_TRUE(sheet.openItem(2));
    // Indexes run from 0 to 2 here; 3 is one past the end and must be refused without opening
    // anything.
    EXPECT_FALSE(sheet.openItem(3));
    EXPECT_EQ(actions->opened, QList<QUrl>{tiles[2]});
}

TEST(NativeShareSheet, ShowInFolderWaitsForTheFileManagersAnswer)
{
    auto actions = std::make_shared<RecordingShareActions>();
    actions->answersLater = true;
    NativeShareSheet sheet(actions, &handedOutList());
    int handedOn = 0;
    QObject::connect(&sheet, &NativeShareSheet::handedOn, [&] { ++handedOn; });
    sheet.setItems(tiles);
    sheet.showInFolder();
    EXPECT_TRUE(sheet.waiting());
    sheet.showInFolder(); // a second click while waiting asks nothing more
    EXPECT_EQ(actions->shown.size(), 1);
    EXPECT_EQ(handedOn, 0);
    // The exchange empties the member before the callback runs, so the recorder no longer holds an
    // answer that has been given.
    std::exchange(actions->pendingAnswer, nullptr)(true);
    EXPECT_FALSE(sheet.waiting());
    EXPECT_EQ(handedOn, 1);
}

TEST(NativeShareSheet, AFileManagerThatAnswersLateStillGetsTheFoldersOpened)
{
    auto actions = std::make_shared<RecordingShareActions>();
    actions->answersLater = true;
    {
        // The inner scope destroys the sheet while its request is still unanswered. The callback
        // must therefore carry what the fallback needs, the files and the actions, and not reach
        // back into the sheet.
        NativeShareSheet sheet(actions, &handedOutList());
        sheet.setItems(tiles);
        sheet.showInFolder(); // returns without waiting
        EXPECT_TRUE(actions->opened.isEmpty());
    } // the sheet has closed and gone when the answer comes
    ASSERT_TRUE(actions->pendingAnswer);
    const std::function<void(bool)> answer = std::exchange(actions->pendingAnswer, nullptr);
    answer(false);
    EXPECT_EQ(actions->opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a")),
                                            QUrl::fromLocalFile(QStringLiteral("/exports/grid/b"))}));
}

TEST(NativeShareSheet, DismissingSignalsOncePerPresentation)
{
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>(), &handedOutList());
    int dismissed = 0;
    QObject::connect(&sheet, &NativeShareSheet::dismissed, [&] { ++dismissed; });
    sheet.setItems(tiles);
    sheet.dismiss();
    sheet.dismiss();
    EXPECT_EQ(dismissed, 1);
    // The list is equal to the one already set, so itemsChanged stays silent, yet the call must
    // still make the sheet dismissible again. An early return for equal items would have to come
    // after that.
    sheet.setItems(tiles); // shown again
    sheet.dismiss();
    EXPECT_EQ(dismissed, 2);
}

TEST(NativeShareSheet, DraggingOutCarriesEveryFileInPostingOrder)
{
    auto actions = std::make_shared<RecordingShareActions>();
    NativeShareSheet sheet(actions, &handedOutList());
    sheet.setItems(tiles);
    QObject source;
    EXPECT_TRUE(sheet.dragOut(&source));
    EXPECT_EQ(actions->dragSource, &source);
    ASSERT_TRUE(actions->dragged);
    // The URI list comes first because a receiver may take the first format it understands.
    EXPECT_EQ(actions->dragged->formats().first(), QStringLiteral("text/uri-list"));
    EXPECT_EQ(actions->dragged->urls(), tiles);
    // Marked as the sheet's own, so that the app's drop areas refuse it.
    EXPECT_TRUE(NativeShareSheet::isSheetDrag(actions->dragged->formats()));
    // Uses the formats of an ordinary file drag: a URI list alone must not be taken for the
    // sheet's own drag.
    EXPECT_FALSE(NativeShareSheet::isSheetDrag({QStringLiteral("text/uri-list"), QStringLiteral("text/plain")}));
    // The exact bytes a browser's upload area or a file manager reads.
    EXPECT_EQ(actions->dragged->data(QStringLiteral("text/uri-list")),
              QByteArray("file:///exports/grid/a/tile-9.jpg\r\nfile:///exports/grid/a/tile-8.jpg\r\n"
                         "file:///exports/grid/b/tile%201.jpg\r\n"));

    actions->dropAction = Qt::IgnoreAction; // dropped nowhere, or cancelled
    EXPECT_FALSE(sheet.dragOut(&source));
    sheet.setItems({});
    EXPECT_FALSE(sheet.dragOut(&source));
}

// Each way of passing the files to another program that worked keeps them through Home's
// clearing and closes the sheet; one that did not records nothing and says why.
TEST(NativeShareSheet, EveryWayOfPassingTheFilesOnRecordsThemOnlyWhenItWorked)
{
    ASSERT_TRUE(PrivateTempFolder::ensure());
    const QString folder = exportsRoot() + QStringLiteral("/grid-tile/grid-tile-share-1");
    const QList<QUrl> exported{QUrl::fromLocalFile(folder + QStringLiteral("/tile-9.jpg")),
                               QUrl::fromLocalFile(folder + QStringLiteral("/tile-8.jpg"))};
    // A set, because the hand-out list is compared without regard to order.
    const QSet<QString> all{exported[0].toLocalFile(), exported[1].toLocalFile()};
    // A row expects one of two outcomes. With an empty `failure`, handedOn must come exactly once
    // with `confirmation` as its text, even if that is empty; otherwise handedOn must not come at
    // all and `handedOut` is empty.
    struct Case {
        const char *name;
        std::function<void(RecordingShareActions &)> desktop;
        std::function<void(NativeShareSheet &)> act;
        QSet<QString> handedOut;
        QString confirmation; // what the screen shows once the sheet has closed
        QString failure;      // what the sheet shows when it stays
    };
    // The drag rows capture this by reference, so it has to outlive the table.
    QObject source;
    auto asIs = [](RecordingShareActions &) {};
    // Both answers must be no: a file manager that refuses still leaves the folder opener, which
    // would make showInFolder() succeed.
    auto nothingOpens = [](RecordingShareActions &actions) {
        actions.opens = false;
        actions.fileManagerAnswers = false;
    };
    // Only the files actually passed on are recorded: openItem(1) records tile-8.jpg alone, while
    // copying, showing and dragging record both.
    const Case cases[] = {
        {"copy", asIs, [](NativeShareSheet &sheet) { sheet.copyToClipboard(); }, all, "Copied 2 files", {}},
        {"show in folder", asIs, [](NativeShareSheet &sheet) { sheet.showInFolder(); }, all, {}, {}},
        {"show in folder, no file manager but a folder opener",
         [](RecordingShareActions &actions) { actions.fileManagerAnswers = false; },
         [](NativeShareSheet &sheet) { sheet.showInFolder(); },
         all,
         {},
         {}},
        {"show in folder, nothing to show them",
         nothingOpens,
         [](NativeShareSheet &sheet) { sheet.showInFolder(); },
         {},
         {},
         "No file manager is installed to show the files."},
        {"open the second",
         asIs,
         [](NativeShareSheet &sheet) { sheet.openItem(1); },
         {exported[1].toLocalFile()},
         {},
         {}},
        {"open, no application for it",
         nothingOpens,
         [](NativeShareSheet &sheet) { sheet.openItem(1); },
         {},
         {},
         "No application is installed to open tile-8.jpg."},
        {"drag out", asIs, [&](NativeShareSheet &sheet) { sheet.dragOut(&source); }, all, {}, {}},
        {"drag out, dropped nowhere",
         [](RecordingShareActions &actions) { actions.dropAction = Qt::IgnoreAction; },
         [&](NativeShareSheet &sheet) { sheet.dragOut(&source); },
         {},
         {},
         "No program took the files. Drop them onto a browser's upload area or into a folder."},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The list is shared by the whole process, so files from the previous row would otherwise
        // be counted in this one.
        HandedOutFiles::shared().removeAll();
        auto actions = std::make_shared<RecordingShareActions>();
        testCase.desktop(*actions);
        NativeShareSheet sheet(actions, &handedOutList());
        QStringList handedOn;
        QObject::connect(&sheet, &NativeShareSheet::handedOn, [&](const QString &text) { handedOn << text; });
        sheet.setItems(exported);
        // Giving the sheet its files must not record them yet; only the action that follows may.
        ASSERT_TRUE(HandedOutFiles::shared().paths().isEmpty());
        testCase.act(sheet);
        EXPECT_EQ(HandedOutFiles::shared().paths(), testCase.handedOut);
        EXPECT_EQ(sheet.failure(), testCase.failure);
        if (testCase.failure.isEmpty())
            EXPECT_EQ(handedOn, QStringList{testCase.confirmation});
        else
            EXPECT_TRUE(handedOn.isEmpty()) << "a way that failed closed the sheet";
    }
    HandedOutFiles::shared().removeAll();
}

} // namespace
} // namespace vistrel
