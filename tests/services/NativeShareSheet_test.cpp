#include "services/share/NativeShareSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

class RecordingShareActions final : public ShareActions {
public:
    bool showInFileManager(const QList<QUrl> &files) override
    {
        shown << files;
        return fileManagerAnswers;
    }
    bool open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    bool fileManagerAnswers = true;
    QList<QList<QUrl>> shown;
    QList<QUrl> opened;
};

const QList<QUrl> tiles{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a/tile-9.jpg")),
                        QUrl::fromLocalFile(QStringLiteral("/exports/grid/a/tile-8.jpg")),
                        QUrl::fromLocalFile(QStringLiteral("/exports/grid/b/tile 1.jpg"))};

TEST(NativeShareSheet, KeepsTheItemsInOrderAndSignalsTheirChange)
{
    NativeShareSheet sheet(std::make_shared<RecordingShareActions>());
    int changed = 0;
    QObject::connect(&sheet, &NativeShareSheet::itemsChanged, [&] { ++changed; });
    sheet.setItems(tiles);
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

    actions->fileManagerAnswers = false;
    EXPECT_TRUE(sheet.showInFolder());
    EXPECT_EQ(actions->opened, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/exports/grid/a")),
                                            QUrl::fromLocalFile(QStringLiteral("/exports/grid/b"))}));

    actions->opened.clear();
    EXPECT_TRUE(sheet.openItem(2));
    EXPECT_FALSE(sheet.openItem(3));
    EXPECT_EQ(actions->opened, QList<QUrl>{tiles[2]});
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
    sheet.setItems(tiles); // shown again
    sheet.dismiss();
    EXPECT_EQ(dismissed, 2);
}

} // namespace
} // namespace vistrel
