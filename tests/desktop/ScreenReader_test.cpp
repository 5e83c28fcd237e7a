// What a screen reader gets of the window through the AT-SPI bus: every control it can act on has
// a name, chips and switches say whether they are selected or on, and the actions it offers work:
// Save pressed through AT-SPI's action puts the files into the photo library.
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopSession.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::test {
namespace {

::testing::AssertionResult everyControlNamed(VistrelWindow &app, const char *screen)
{
    // An empty list passes, so this is called only after a wait for something on the screen in
    // question; otherwise the controls of the screen before it could be judged.
    const QStringList unnamed = app.tree().unnamedControls();
    if (unnamed.isEmpty())
        return ::testing::AssertionSuccess();
    // The names the tree does hold go into the message too, so the log tells which screen was up
    // when the check failed.
    return ::testing::AssertionFailure() << screen << " has controls without a name: "
                                         << unnamed.join(QStringLiteral("; ")).toStdString() << "\nIt shows:\n"
                                         << app.tree().names().join(QLatin1Char('\n')).toStdString();
}

// Gives bare file names, not paths, and reads the folder afresh on each call, so it can be polled.
// A folder that does not exist yet gives an empty list, just as an empty one does.
QStringList libraryPhotos(const VistrelWindow &app)
{
    return QDir(app.pictures() + QStringLiteral("/Vistrel")).entryList({QStringLiteral("*.jpg")}, QDir::Files);
}

TEST(DesktopScreenReader, HomeAndSettingsNameEveryControl)
{
    VistrelWindow app;
    ASSERT_TRUE(app.shows(QStringLiteral("Grid"), QStringLiteral("push button")));
    EXPECT_TRUE(app.shows(QStringLiteral("Home"), QStringLiteral("page tab")));
    EXPECT_TRUE(everyControlNamed(app, "Home"));
    // Switched through the accessibility action and not by a click, so the tab's own action is
    // tested on the way.
    ASSERT_TRUE(app.tree().doAction(QStringLiteral("Settings"), QStringLiteral("page tab")));
    // Without this wait the next check could still read Home's controls and pass for the wrong
    // screen.
    ASSERT_TRUE(app.shows(QStringLiteral("Appearance")));
    EXPECT_TRUE(everyControlNamed(app, "Settings"));
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopScreenReader, TheGridScreenNamesItsControlsAndSavePressedThroughTheReaderSavesTheTiles)
{
    // Declared before the window, so the folder and the photo in it outlive the window object.
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("wide.jpg")), QSize(1800, 1200));
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("grid"), photo}, {}});
    ASSERT_TRUE(app.shows(QStringLiteral("Open Photo"), QStringLiteral("push button")));
    ASSERT_TRUE(app.shows(QStringLiteral("Photo canvas"), QStringLiteral("image")));
    ASSERT_TRUE(app.shows(QStringLiteral("Save"), QStringLiteral("push button")));
    // The layouts are chips of which one, the stored one, is selected; the reader chooses another.
    const QStringList layouts{QStringLiteral("1 x 3"), QStringLiteral("2 x 3"), QStringLiteral("3 x 3")};
    // Collects a list and not one name, so that no checked chip, or two at once, shows as a wrong
    // size or a mismatch.
    auto checkedLayouts = [&] {
        QStringList checked;
        for (const QString &layout : layouts) {
            if (app.tree().isChecked(layout, QStringLiteral("radio button")))
                checked << layout;
        }
        return checked;
    };
    // The states are read only once all three chips are in the tree.
    for (const QString &layout : layouts)
        ASSERT_TRUE(app.shows(layout, QStringLiteral("radio button")));
    const QStringList stored = checkedLayouts();
    ASSERT_EQ(stored.size(), 1) << stored.join(' ').toStdString();
    EXPECT_TRUE(everyControlNamed(app, "the Grid screen"));
    // The choice must differ from the stored layout, or the action would have nothing to change: a
    // stored 2 x 3 gives 1 x 3, and a stored 1 x 3 or 3 x 3 gives 2 x 3.
    const QString chosen =
        stored.front() == QStringLiteral("2 x 3") ? QStringLiteral("1 x 3") : QStringLiteral("2 x 3");
    ASSERT_TRUE(app.tree().doAction(chosen, QStringLiteral("radio button")));
    // Polled, since the state may follow the action a little later. Comparing the whole list also
    // proves that the former chip was let go: two checked chips would not match.
    EXPECT_TRUE(waitUntil([&] { return checkedLayouts() == QStringList{chosen}; }))
        << checkedLayouts().join(' ').toStdString();
    // Only two layouts can be chosen above, so two counts are enough: 3 tiles for 1 x 3 and 6 for
    // 2 x 3.
    const int tiles = chosen == QStringLiteral("1 x 3") ? 3 : 6;

    // Must hold before the save, or files already in the folder would count towards the tiles
    // awaited below.
    ASSERT_TRUE(libraryPhotos(app).isEmpty());
    ASSERT_TRUE(app.tree().doAction(QStringLiteral("Save"), QStringLiteral("push button")));
    ASSERT_TRUE(waitUntil([&] { return libraryPhotos(app).size() == tiles; }))
        << libraryPhotos(app).join(' ').toStdString() << app.log().toStdString();
    for (const QString &file : libraryPhotos(app)) {
        QImageReader reader(app.pictures() + QStringLiteral("/Vistrel/") + file);
        // Recognises the picture's format without decoding all of it, so an empty file fails here.
        EXPECT_TRUE(reader.canRead()) << file.toStdString();
    }
    EXPECT_TRUE(app.shows(QStringLiteral("Saved to Photos"), QStringLiteral("alert")));

    // The posting sheet reads each tile with its place in the order.
    ASSERT_TRUE(app.tree().doAction(QStringLiteral("Share"), QStringLiteral("push button")));
    // One arg fills both places: with 6 tiles the text is "Tile 6 of 6".
    const QString last = QStringLiteral("Tile %1 of %1").arg(tiles);
    ASSERT_TRUE(app.shows(last, QStringLiteral("image")));
    EXPECT_TRUE(app.shows(QStringLiteral("Tile 1 of %1").arg(tiles), QStringLiteral("image")));
    EXPECT_TRUE(everyControlNamed(app, "the posting sheet"));
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopScreenReader, ASwitchSaysItIsOnAndTheReaderTurnsItOff)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("portrait.jpg")), QSize(900, 1200));
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("shotcard"), photo}, {}});
    // Wide, every option shows beside the card.
    DesktopSession::shared().x().place(app.window(), QSize(1280, 900));
    ASSERT_TRUE(app.shows(QStringLiteral("Show camera info"), QStringLiteral("check box")));
    // On is confirmed before the action, so the off awaited below has to come from a change.
    EXPECT_TRUE(app.tree().isChecked(QStringLiteral("Show camera info"), QStringLiteral("check box")));
    EXPECT_TRUE(everyControlNamed(app, "the ShotCard screen"));
    ASSERT_TRUE(app.tree().doAction(QStringLiteral("Show camera info"), QStringLiteral("check box")));
    EXPECT_TRUE(waitUntil(
        [&] { return !app.tree().isChecked(QStringLiteral("Show camera info"), QStringLiteral("check box")); }));
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

} // namespace
} // namespace vistrel::test
