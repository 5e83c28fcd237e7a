/*
 * Follows a list of exported files from setItems out through the ways the share sheet passes them
 * on: clipboard, file manager, opening and dragging. The sheet reaches the desktop through a
 * ShareActions object, which the tests replace with one that records the calls and returns chosen
 * answers. The clipboard is the exception and is read back from the application itself. The last
 * test looks at the process-wide HandedOutFiles record, which has to be emptied between cases
 * because every sheet shares it.
 */
#include "services/share/NativeShareSheet.h"

#include "media/export/ExportWriter.h"
#include "media/export/HandedOutFiles.h"
#include "media/export/PrivateTempFolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace vistrel {
namespace {

// Tests hold it by shared pointer next to the sheet, so its records can still be read after the
// sheet is destroyed. Answers are chosen by setting the public fields before the call.
class RecordingShareActions final : public ShareActions {
public:
    // Either answers before returning or stores the callback for the test to call later, so both
    // an immediate and a delayed file manager can be played.
    void showInFileManager(const QList<QUrl> &files, std::function<void(bool)> answered) override
    {
        shown << files;
        if (answersLater)
            pendingAnswer = std::move(answered);
        else
            answered(fileManagerAnswers);
    }
    bool open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    Qt::DropAction drag(QObject *source, QMimeData *data) override
    {
        dragSource = source;
        // Takes ownership of the data, which keeps it readable after dragOut has returned. The
        // next drag frees the previous data.
        dragged.reset(data);
        return dropAction;
    }
    bool fileManagerAnswers = true;
    bool answersLater = false;
    std::function<void(bool)> pendingAnswer;
    Qt::DropAction dropAction = Qt::CopyAction;
    QList<QList<QUrl>> shown;
    QList<QUrl> opened;
    QObject *dragSource = nullptr;
    std::unique_ptr<QMimeData> dragged;
};

// The numbers run downwards so that sorting would show up as a wrong order. Two files share folder
// a and one lies in b, which tells opening each folder once from opening one per file. The space
// in the last name shows where a path is percent-encoded and where it is not.
const QList<QUrl> tiles{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a/tile-9.jpg")),
                        QUrl::fromLocalFile(QStringLiteral("/exports/grid/a/tile-8.jpg")),
                        QUrl::fromLocalFile(QStringLiteral("/exports/grid/b/tile 1.jpg"))};

TEST(NativeShareSheet, KeepsTheItemsInOrderAndSignalsTheirChange)
{
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>());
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
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>());
    sheet.setItems(tiles);
    ASSERT_TRUE(sheet.copyToClipboard());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), tiles);
    // The plain text carries local paths with the space as it is, whereas the URI list writes it
    // as %20.
    EXPECT_EQ(data->text(),
              QStringLiteral("/exports/grid/a/tile-9.jpg\n/exports/grid/a/tile-8.jpg\n/exports/grid/b/tile 1.jpg"));
}

TEST(NativeShareSheet, ShowInFolderAsksTheFileManagerThenFallsBackToTheFolders)
{
    auto actions = std::make_shared<RecordingShareActions>();
    NativeShareSheet sheet(actions);
    sheet.setItems(tiles);
    EXPECT_TRUE(sheet.showInFolder());
    ASSERT_EQ(actions->shown.size(), 1);
    EXPECT_EQ(actions->shown[0], tiles);
    EXPECT_TRUE(actions->opened.isEmpty());

    // With a refusal from the file manager, three files lead to two opened folders, in the order
    // in which they first appear. The call still returns true because the fallback is part of it.
    actions->fileManagerAnswers = false;
    EXPECT_TRUE(sheet.showInFolder());
    EXPECT_EQ(actions->opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a")),
                                            QUrl::fromLocalFile(QStringLiteral("/exports/grid/b"))}));

    actions->opened.clear();
    EXPECT_TRUE(sheet.openItem(2));
    // Index 3 is one past the last of three items. It is refused and nothing is opened, as the
    // single recorded URL shows.
    EXPECT_FALSE(sheet.openItem(3));
    EXPECT_EQ(actions->opened, QList<QUrl>{tiles[2]});
}

TEST(NativeShareSheet, AFileManagerThatAnswersLateStillGetsTheFoldersOpened)
{
    auto actions = std::make_shared<RecordingShareActions>();
    actions->answersLater = true;
    {
        // The inner scope destroys the sheet before the answer arrives, so the callback must carry
        // the folders and the actions itself and must not reach back into the sheet.
        NativeShareSheet sheet(actions);
        sheet.setItems(tiles);
        EXPECT_TRUE(sheet.showInFolder()); // returns without waiting
        EXPECT_TRUE(actions->opened.isEmpty());
    } // the sheet has closed and gone when the answer comes
    ASSERT_TRUE(actions->pendingAnswer);
    // Moves the callback out of the recorder before running it. If the callback keeps the recorder
    // alive, leaving it stored there would form a cycle that is never freed.
    const std::function<void(bool)> answer = std::exchange(actions->pendingAnswer, nullptr);
    answer(false);
    EXPECT_EQ(actions->opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a")),
                                            QUrl::fromLocalFile(QStringLiteral("/exports/grid/b"))}));
}

TEST(NativeShareSheet, DismissingSignalsOncePerPresentation)
{
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>());
    int dismissed = 0;
    QObject::connect(&sheet, &NativeShareSheet::dismissed, [&] { ++dismissed; });
    sheet.setItems(tiles);
    sheet.dismiss();
    sheet.dismiss();
    EXPECT_EQ(dismissed, 1);
    // Setting items starts a new presentation even when the list is the same as before, so the
    // next dismiss signals again.
    sheet.setItems(tiles); // shown again
    sheet.dismiss();
    EXPECT_EQ(dismissed, 2);
}

TEST(NativeShareSheet, DraggingOutCarriesEveryFileInPostingOrder)
{
    auto actions = std::make_shared<RecordingShareActions>();
    NativeShareSheet sheet(actions);
    sheet.setItems(tiles);
    QObject source;
    EXPECT_TRUE(sheet.dragOut(&source));
    EXPECT_EQ(actions->dragSource, &source);
    ASSERT_TRUE(actions->dragged);
    EXPECT_EQ(actions->dragged->formats().first(), QStringLiteral("text/uri-list"));
    EXPECT_EQ(actions->dragged->urls(), tiles);
    // The exact bytes a browser's upload area or a file manager reads.
    EXPECT_EQ(actions->dragged->data(QStringLiteral("text/uri-list")),
              QByteArray("file:///exports/grid/a/tile-9.jpg\r\nfile:///exports/grid/a/tile-8.jpg\r\n"
                         "file:///exports/grid/b/tile%201.jpg\r\n"));

    // The drag still takes place, but an ignored drop makes dragOut report false.
    actions->dropAction = Qt::IgnoreAction; // dropped nowhere, or cancelled
    EXPECT_FALSE(sheet.dragOut(&source));
    sheet.setItems({});
    EXPECT_FALSE(sheet.dragOut(&source));
}

// Each way of passing the files to another program keeps them through Home's clearing.
TEST(NativeShareSheet, EveryWayOfPassingTheFilesOnRecordsThemAsHandedOut)
{
    ASSERT_TRUE(PrivateTempFolder::ensure());
    const QString folder = exportsRoot() + QStringLiteral("/grid-tile/grid-tile-share-1");
    // No file is written at these paths, so recording has to work from the paths alone.
    const QList<QUrl> exported{QUrl::fromLocalFile(folder + QStringLiteral("/tile-9.jpg")),
                               QUrl::fromLocalFile(folder + QStringLiteral("/tile-8.jpg"))};
    const QSet<QString> all{exported[0].toLocalFile(), exported[1].toLocalFile()};
    // The expected set differs only for opening: openItem(1) passes on the second file and must
    // leave the first unrecorded.
    struct Case {
        const char *name;
        std::function<bool(NativeShareSheet &)> act;
        QSet<QString> handedOut;
    };
    QObject source;
    const Case cases[] = {
        {"copy", [](NativeShareSheet &sheet) { return sheet.copyToClipboard(); }, all},
        {"show in folder", [](NativeShareSheet &sheet) { return sheet.showInFolder(); }, all},
        {"open the second", [](NativeShareSheet &sheet) { return sheet.openItem(1); }, {exported[1].toLocalFile()}},
        {"drag out", [&](NativeShareSheet &sheet) { return sheet.dragOut(&source); }, all},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        HandedOutFiles::shared().removeAll();
        NativeShareSheet sheet(std::make_shared<RecordingShareActions>());
        sheet.setItems(exported);
        // Merely showing files in the sheet must not record them, so whatever is found after the
        // action came from the action.
        ASSERT_TRUE(HandedOutFiles::shared().paths().isEmpty());
        EXPECT_TRUE(testCase.act(sheet));
        EXPECT_EQ(HandedOutFiles::shared().paths(), testCase.handedOut);
    }
    HandedOutFiles::shared().removeAll();
}

} // namespace
} // namespace vistrel
