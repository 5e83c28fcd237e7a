// The Grid screen as a user drives it: open a photo, frame it with the mouse, post the tiles one
// by one, save them; and the command line cutting the same tiles from the same framing.
#include "ToolScreenFixture.h"

#include "services/share/NativeShareSheet.h"

#include "app/theme/ThemeColors.h"
#include "app/tools/grid/GridViewModel.h"
#include "cli/Commands.h"

#include <QDir>

namespace vistrel {
namespace {

using test::readImage;

// Adds nothing to ToolScreenFixture; it gives these tests their own suite name and is the base of
// GridPostingTest. Helpers such as openScreen, openPhoto, viewport and item are inherited.
class GridScreenTest : public test::ToolScreenFixture {};

// The tiles' files in posting order, by the number at the end of their names (tile 1 first).
QStringList postingOrder(QStringList paths)
{
    // The number is what follows the last dash of the name without its final suffix:
    // "wide-tile-3.jpg" gives "3". A name that doesn't end in a number counts as 0 and sorts
    // first.
    const auto number = [](const QString &path) {
        const QString base = QFileInfo(path).completeBaseName();
        return base.section(QLatin1Char('-'), -1).toInt();
    };
    // Compared as numbers, because as text "10" would come before "2".
    std::sort(paths.begin(), paths.end(), [&](const QString &a, const QString &b) { return number(a) < number(b); });
    return paths;
}

// Frames the photo with mouse gestures, exports it from the screen, then reads size, zoom and pan
// back from the viewport model and passes them to the command line as text. The two sets of tiles
// are paired by number and compared.
TEST_F(GridScreenTest, WhatTheCanvasShowsIsWhatTheCommandLineCuts)
{
    ASSERT_TRUE(openScreen(QStringLiteral("GridView")));
    auto *model = viewModel<GridViewModel>();
    // The view model's raw value carries an "r" that the command line's --layout value, "3x3"
    // below, does not.
    model->setLayoutRawValue(QStringLiteral("r3x3"));
    openPhoto(writePhoto(QStringLiteral("wide.png"), 1200, 800));

    // A drag to the left, then three wheel notches towards the top-right of the canvas.
    QQuickItem *canvas = item("cropCanvas");
    ASSERT_NE(canvas, nullptr);
    const QPointF centre = centreOf(canvas);
    drag(centre, centre + QPointF(-70, 25));
    // 120 is one notch in Qt's wheel units. The cursor sits a quarter of the canvas right of and
    // above its centre; y grows downwards, hence the minus.
    wheel(centre + QPointF(canvas->width() / 4, -canvas->height() / 4), 120);
    wheel(centre + QPointF(canvas->width() / 4, -canvas->height() / 4), 120);
    wheel(centre + QPointF(canvas->width() / 4, -canvas->height() / 4), 120);
    // A wider window: the canvas keeps its shape and the framing stays what the export cuts.
    const QSizeF before = viewport()->viewportSize();
    window->resize(520, 900);
    settle();
    // Makes sure the resize reached the viewport model; otherwise the comparison would say nothing
    // about a changed window.
    EXPECT_NE(viewport()->viewportSize(), before);
    EXPECT_NEAR(canvas->width() / canvas->height(), 0.75, 0.01);

    CropViewportModel *framing = viewport();
    // The framing must be zoomed and panned here. With the default framing, a command line that
    // ignored --zoom and --pan could still cut equal tiles.
    ASSERT_GT(framing->scale(), 1.5);
    ASSERT_NE(framing->offset().width(), 0.0);
    // The photo is drawn where the export will cut it from.
    const QQuickItem *drawn = item("canvasPhoto");
    EXPECT_EQ(QRectF(drawn->x(), drawn->y(), drawn->width(), drawn->height()), framing->photoRect());

    exportAs("save");
    ASSERT_EQ(libraryFiles.size(), 9);
    QStringList screenTiles;
    for (const QUrl &file : libraryFiles)
        screenTiles.append(file.toLocalFile());
    screenTiles = postingOrder(screenTiles);

    // The command line takes the pan as a fraction of the largest possible offset on each axis, so
    // an offset of 30 with a limit of 120 is passed as 0.25.
    const Size limits = framing->viewport().panLimits();
    const QSizeF size = framing->viewportSize();
    // 17 significant digits bring a double back unchanged from text, so rounding can't shift a
    // crop edge between the two paths.
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    const QString out = folder.filePath(QStringLiteral("cli"));
    ASSERT_EQ(cli::runGridCommand({folder.filePath(QStringLiteral("wide.png")), QStringLiteral("--layout"),
                                   QStringLiteral("3x3"), QStringLiteral("--viewport"),
                                   number(size.width()) + QLatin1Char('x') + number(size.height()),
                                   QStringLiteral("--zoom"), number(framing->scale()), QStringLiteral("--pan"),
                                   number(framing->offset().width() / limits.width) + QLatin1Char(',') +
                                       number(limits.height > 0 ? framing->offset().height() / limits.height : 0),
                                   QStringLiteral("--out"), out}),
              0);
    QStringList commandLineTiles;
    for (const QString &name : QDir(out).entryList({QStringLiteral("*.jpg")}, QDir::Files))
        commandLineTiles.append(QDir(out).filePath(name));
    // The directory lists files by name, so they get the same numeric order as the screen's tiles
    // before being paired by index.
    commandLineTiles = postingOrder(commandLineTiles);
    ASSERT_EQ(commandLineTiles.size(), 9);
    for (int tile = 0; tile < 9; ++tile) {
        SCOPED_TRACE(tile + 1);
        const QImage fromScreen = readImage(screenTiles[tile]);
        const QImage fromCommandLine = readImage(commandLineTiles[tile]);
        ASSERT_FALSE(fromScreen.isNull());
        EXPECT_EQ(fromScreen.size(), fromCommandLine.size());
        // Pixels must match exactly, with no tolerance for JPEG loss: both paths should encode the
        // same crop in the same way.
        EXPECT_TRUE(fromScreen == fromCommandLine) << "tile " << tile + 1 << " differs";
    }
    // Called last, so the saved tiles have been read before the save is reported as finished.
    libraryCompletion(true);
}

// One layout by its raw value, with its number of tiles, which must be rows times columns: r2x3
// has 6.
struct PostingCase {
    const char *layout;
    int tiles;
};

class GridPostingTest : public GridScreenTest, public ::testing::WithParamInterface<PostingCase> {};

// Each pass relies on the state the previous one left: click, check the file handed over, close
// the sheet, then check the count, the dimmed tiles and the capsules.
TEST_P(GridPostingTest, EachCloseOfTheShareSheetMovesToTheNextTileUntilAllAreShared)
{
    const PostingCase posting = GetParam();
    ASSERT_TRUE(openScreen(QStringLiteral("GridView")));
    auto *model = viewModel<GridViewModel>();
    model->setLayoutRawValue(QString::fromLatin1(posting.layout));
    openPhoto(writePhoto(QStringLiteral("photo.png"), 900, 1200));

    exportAs("share");
    QObject *tileSheet = object("gridShareSheet");
    // The whole sheet shows, above the bottom of the window.
    EXPECT_EQ(tileSheet->property("height").toDouble(), tileSheet->property("implicitHeight").toDouble());
    EXPECT_GE(tileSheet->property("y").toDouble(), 0.0);
    // A popup still playing its enter transition is visible but not yet opened, so either state
    // will do.
    ASSERT_TRUE(tileSheet->property("opened").toBool() || tileSheet->property("visible").toBool());
    const QList<QUrl> prepared = model->preparedShareFileURLs();
    ASSERT_EQ(prepared.size(), posting.tiles);
    QObject *shareTile = item("shareTileButton");
    QObject *shareSheet = object("shareSheet");
    EXPECT_EQ(item("hintText")->property("text").toString(),
              QStringLiteral("Start with tile 1, finish with tile %1.").arg(posting.tiles));

    for (int number = 1; number <= posting.tiles; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(shareTile->property("text").toString(), QStringLiteral("Share Tile %1").arg(number));
        click(shareTile);
        QCoreApplication::processEvents();
        // Tile number n is grid position count - n: the bottom-right tile goes first.
        const QList<QUrl> items = shareSheet->property("model").value<NativeShareSheet *>()->items();
        ASSERT_EQ(items.size(), 1);
        // With 9 tiles, tile 1 is grid position 8 and prepared file 0. Prepared files are in
        // posting order, while preview images are indexed by grid position.
        const int gridIndex = posting.tiles - number;
        EXPECT_EQ(readImage(items[0]).size(), model->sharePreviewImage(gridIndex).size());
        EXPECT_EQ(items[0], prepared[posting.tiles - 1 - gridIndex]);
        // Closing the sheet counts as posted, whether the user posted or cancelled.
        QMetaObject::invokeMethod(shareSheet, "close");
        // Lets the work set off by closing run before the count is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(model->sharedTileCount(), number);
        // The posted tiles are the last grid positions: dimmed by the scrim at 0.45, the others not;
        // as many capsules are filled.
        for (int index = 0; index < posting.tiles; ++index) {
            QQuickItem *tile = item(QStringLiteral("tile_%1").arg(index).toLatin1());
            ASSERT_NE(tile, nullptr);
            QQuickItem *dim = tile->findChild<QQuickItem *>(QStringLiteral("postedDim"));
            ASSERT_NE(dim, nullptr);
            // With 9 tiles and 2 posted, positions 7 and 8 are dimmed and 0 to 6 are not.
            EXPECT_EQ(dim->isVisible(), index >= posting.tiles - number) << "tile at " << index;
            EXPECT_EQ(dim->property("color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.45f));
        }
        const QList<QQuickItem *> capsules = item("postedCapsules")->childItems();
        int filled = 0;
        for (QQuickItem *capsule : capsules) {
            // Children without a colour, as a Repeater would be, are skipped. A filled capsule is
            // a fully opaque one.
            if (capsule->property("color").isValid())
                filled += capsule->property("color").value<QColor>().alphaF() == 1.0f;
        }
        EXPECT_EQ(filled, number);
    }
    EXPECT_EQ(shareTile->property("text").toString(), QStringLiteral("All tiles shared"));
    // After the last tile the button posts nothing.
    click(shareTile);
    QCoreApplication::processEvents();
    // The last pass closed the sheet, so an open one here could only come from this click.
    EXPECT_FALSE(shareSheet->property("opened").toBool());

    // Closing the posting sheet lets the tiles go.
    click(item("closeTileSheet"));
    QCoreApplication::processEvents();
    EXPECT_EQ(model->sharePreviewCount(), 0);
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
}

INSTANTIATE_TEST_SUITE_P(Layouts, GridPostingTest,
                         ::testing::Values(PostingCase{"r3x3", 9}, PostingCase{"r1x3", 3}, PostingCase{"r2x3", 6}));

TEST_F(GridScreenTest, TheLayoutChipsMiniGridsAreTheSecondaryColourAtTheirOpacity)
{
    ASSERT_TRUE(openScreen(QStringLiteral("GridView")));
    viewModel<GridViewModel>()->setLayoutRawValue(QStringLiteral("r2x3"));
    settle();
    const double secondary = ThemeColors::forAppearance(false).secondaryText.alphaF();
    // An opaque secondary colour would hide the difference between multiplying its alpha by the
    // opacity and replacing it.
    ASSERT_LT(secondary, 1.0);
    for (const auto &[chip, opacity] : {std::pair{"layout_r2x3", 0.75}, std::pair{"layout_r3x3", 0.25}}) {
        SCOPED_TRACE(chip);
        int cells = 0;
        // A std::function, because the lambda calls itself to walk the whole tree under the chip.
        std::function<void(QQuickItem *)> visit = [&](QQuickItem *under) {
            for (QQuickItem *cell : under->childItems()) {
                // Cells are recognised by class name and their width of exactly 6; changing that
                // width in the QML requires changing it here.
                if (cell->inherits("QQuickRectangle") && cell->width() == 6) {
                    ++cells;
                    EXPECT_NEAR(cell->property("color").value<QColor>().alphaF(), secondary * opacity, 0.01);
                }
                visit(cell);
            }
        };
        visit(item(chip));
        // Three columns by two or three rows. The count also fails if the search matched nothing,
        // when no colour would have been checked.
        EXPECT_EQ(cells, 3 * (chip == std::string("layout_r2x3") ? 2 : 3));
    }
}

TEST_F(GridScreenTest, AFailedLoadKeepsTheScreenAsItWas)
{
    ASSERT_TRUE(openScreen(QStringLiteral("GridView")));
    openPhoto(writePhoto(QStringLiteral("photo.png"), 1200, 800));
    wheel(centreOf(item("cropCanvas")), 240);
    const double scale = viewport()->scale();
    // Without a real zoom, neither the kept scale nor the later reset to 1.0 would prove anything.
    ASSERT_GT(scale, 1.0);

    const QString broken = folder.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Begins with JPEG markers, so the content is taken for a JPEG and fails in its decoder. The
    // space after \xe0 ends the hex escape.
    file.write("\xff\xd8\xff\xe0 this is not a photo");
    file.close();
    // Announced before the load, during which the decoder prints it.
    expectWarning(QStringLiteral("JPEG datastream contains no image"));
    QSignalSpy failed(loader(), &PhotoLoader::loadFailed);
    loader()->openUrl(QUrl::fromLocalFile(broken));
    // The spy's wait only notices new signals, so a failure that has already arrived is checked
    // first.
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(loader()->hasPhoto());
    EXPECT_EQ(loader()->photoSize(), QSize(1200, 800));
    EXPECT_EQ(viewport()->scale(), scale);
    EXPECT_TRUE(item("canvasPhoto")->isVisible());

    // A good photo after it resets zoom and pan.
    openPhoto(writePhoto(QStringLiteral("tall.png"), 600, 900));
    EXPECT_EQ(viewport()->scale(), 1.0);
    EXPECT_EQ(viewport()->offset(), QSizeF(0, 0));
    EXPECT_EQ(loader()->photoSize(), QSize(600, 900));
}

} // namespace
} // namespace vistrel
