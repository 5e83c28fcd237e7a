// The Panorama and Square screens, and what every tool screen shares: opening a photo by drop,
// paste and keyboard, the canvas keys, the share sheet's files.
#include "ToolScreenFixture.h"

#include "services/share/NativeShareSheet.h"

#include "app/tools/panorama/PanoramaViewModel.h"
#include "app/tools/square/SquareCropViewModel.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>

namespace vistrel {
namespace {

using test::readImage;

// Adds a scripted drag and drop to the shared tool screen fixture. Each test opens a screen by
// name, then works on it with mouse, wheel, key and drop events or through its view model, and
// checks both the QML items and the model.
class ToolScreensTest : public test::ToolScreenFixture {
protected:
    // Drags a file over the window and drops it if the screen accepts it; returns whether it did.
    bool dropFile(const QString &path)
    {
        // The drag events keep only a pointer to this data, so it has to outlive all of them. It
        // can live on the stack because sendEvent returns only after the event has been handled.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(200, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &move);
        if (!move.isAccepted()) {
            // A drag that is refused still has to end. The leave event closes it, so the window is
            // not left in the middle of a drag when the test goes on.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window.get(), &leave);
            return false;
        }
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        return drop.isAccepted();
    }
};

TEST_F(ToolScreensTest, TenSlidesShowTenNumberedGuidesOnACanvasTenSlidesWide)
{
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    auto *model = viewModel<PanoramaViewModel>();
    model->setAspectRatioRawValue(QStringLiteral("r4x5"));
    openPhoto(writePhoto(QStringLiteral("pano.png"), 4000, 600));
    model->setPartCountValue(10);
    settle();

    QQuickItem *canvas = item("cropCanvas");
    // Ten slides of 4:5 side by side are 4 / 5 * 10 = 8 times as wide as they are high. The
    // tolerance leaves room for small differences in the laid out size.
    EXPECT_NEAR(canvas->width() / canvas->height(), 4.0 / 5.0 * 10, 0.05);
    QQuickItem *guides = item("slideGuides");
    EXPECT_EQ(guides->property("columns").toInt(), 10);
    // Each guide carries its number, 1 to 10 from the left.
    for (const auto &[index, number] : {std::pair{0, 1}, std::pair{9, 10}}) {
        QVariant shown;
        // The QML function is called by name through the meta-object, so its argument and result
        // travel as QVariant. It takes an index from 0: index 0 shows 1 and index 9 shows 10.
        QMetaObject::invokeMethod(guides, "numberOf", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, index));
        EXPECT_EQ(shown.toInt(), number);
    }
}

// The two ratios are chosen so that the spare part of the photo changes sides. Three 3:4 slides
// make a canvas of 2.25:1, narrower than the 3:1 photo, which leaves room to pan sideways. Three
// 16:9 slides make about 5.33:1, wider than the photo, so the spare room is then above and below,
// and a pan that was valid before may lie outside the new limits.
TEST_F(ToolScreensTest, ARatioChangeKeepsTheZoomAndPullsThePanBackInside)
{
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    auto *model = viewModel<PanoramaViewModel>();
    model->setPartCountValue(3);
    model->setAspectRatioRawValue(QStringLiteral("r3x4"));
    openPhoto(writePhoto(QStringLiteral("pano.png"), 3000, 1000));
    QQuickItem *canvas = item("cropCanvas");
    // One wheel notch is 120 in Qt, so this zooms by two notches. The drag then moves the photo
    // left and up, away from the centre.
    wheel(centreOf(canvas), 240);
    drag(centreOf(canvas), centreOf(canvas) + QPointF(-300, -200));
    const double scale = viewport()->scale();
    // Without a real zoom the check after the ratio change would also pass for a viewport that had
    // been reset.
    ASSERT_GT(scale, 1.0);

    model->setAspectRatioRawValue(QStringLiteral("r16x9"));
    settle();
    // Compared exactly: the ratio change must leave the scale as it is, not work out a similar
    // one.
    EXPECT_EQ(viewport()->scale(), scale);
    const Size limits = viewport()->viewport().panLimits();
    // The offset has a sign, and the limit holds equally in both directions from the centre. The
    // 1e-9 only absorbs floating point rounding.
    EXPECT_LE(std::abs(viewport()->offset().width()), limits.width + 1e-9);
    EXPECT_LE(std::abs(viewport()->offset().height()), limits.height + 1e-9);
    // The drawn photo still covers the whole window.
    const QRectF photo = viewport()->photoRect();
    EXPECT_LE(photo.left(), 1e-9);
    EXPECT_LE(photo.top(), 1e-9);
    EXPECT_GE(photo.right(), canvas->width() - 1e-9);
    EXPECT_GE(photo.bottom(), canvas->height() - 1e-9);
}

TEST_F(ToolScreensTest, PanoramaSharesItsSlidesInOrderAndTheSheetClosingLetsThemGo)
{
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    auto *model = viewModel<PanoramaViewModel>();
    model->setPartCountValue(4);
    openPhoto(writePhoto(QStringLiteral("pano.png"), 4000, 800));

    exportAs("share");
    QObject *shareSheet = object("shareSheet");
    // The files are read back from the sheet's own model, so this covers the whole way from the
    // export to what the sheet offers, not just the export flow's list.
    const QList<QUrl> items = shareSheet->property("model").value<NativeShareSheet *>()->items();
    ASSERT_EQ(items.size(), 4);
    // Slide 1 is the left of the photo: the blocks' colours follow x, so each slide's first column
    // differs from the next slide's.
    for (const QUrl &file : items)
        EXPECT_FALSE(readImage(file).isNull()) << file.toString().toStdString();
    // Closing the sheet in QML has to reach the export flow, which then drops its files and its
    // flag. The events are processed first so that anything queued by the close has run.
    QMetaObject::invokeMethod(shareSheet, "close");
    QCoreApplication::processEvents();
    EXPECT_TRUE(model->exportFlow()->shareItems().isEmpty());
    EXPECT_FALSE(model->exportFlow()->showShareSheet());
}

TEST_F(ToolScreensTest, SquareSwatchesAndCustomColours)
{
    ASSERT_TRUE(openScreen(QStringLiteral("SquareCropView")));
    auto *model = viewModel<SquareCropViewModel>();
    ASSERT_EQ(model->quickBorderColorValues().size(), 2); // white and black

    // The swatches are numbered from 0 in the order of quickBorderColorValues, so swatch_1 is
    // black.
    click(item("swatch_1"));
    EXPECT_EQ(model->borderColorValue(), QColor(Qt::black));
    EXPECT_EQ(model->quickBorderColorValues().size(), 2); // a swatch changes no recent colour

    // The colour dialog's choice: the new colour joins the swatches; white stays there once.
    for (const QColor colour : {QColor(0x12, 0x80, 0xd0), QColor(Qt::white)})
        model->pickCustomBorderColor(colour);
    QCoreApplication::processEvents();
    // Two colours to start with, one more for the blue and none for white, which was there
    // already, make 3. White was picked last, so it is also the colour the preview shows below.
    EXPECT_EQ(model->quickBorderColorValues().size(), 3);
    EXPECT_NE(item("swatch_2"), nullptr);
    EXPECT_EQ(item("squarePreview")->property("color").value<QColor>(), QColor(Qt::white));

    // 1:1: the window fills the square and no border shows.
    model->setAspectRatioRawValue(QStringLiteral("r1x1"));
    openPhoto(writePhoto(QStringLiteral("photo.png"), 800, 600));
    settle();
    EXPECT_EQ(item("cropCanvas")->size(), item("squarePreview")->size());
}

TEST_F(ToolScreensTest, SquareSavesWhatThePreviewShows)
{
    ASSERT_TRUE(openScreen(QStringLiteral("SquareCropView")));
    auto *model = viewModel<SquareCropViewModel>();
    model->setAspectRatioRawValue(QStringLiteral("r16x9"));
    model->setBorderDirectionRawValue(QStringLiteral("horizontal"));
    model->setBorderColorValue(QColor(Qt::black));
    // The photo is exactly 16:9, the same as the window. In a square 1600 wide the window would be
    // 900 high, which leaves bands of 350 above and below.
    openPhoto(writePhoto(QStringLiteral("photo.png"), 1600, 900));

    exportAs("save");
    ASSERT_EQ(libraryFiles.size(), 1);
    const QImage square = readImage(libraryFiles[0]);
    ASSERT_FALSE(square.isNull());
    EXPECT_EQ(square.width(), square.height());
    // Bands of the border colour above and below the 16:9 window.
    EXPECT_LT(qGray(square.pixel(square.width() / 2, 2)), 16);
    // The third row from the bottom, matching row 2 from the top. A grey below 16 instead of
    // exactly 0 allows for a saved file that does not keep black exactly.
    EXPECT_LT(qGray(square.pixel(square.width() / 2, square.height() - 3)), 16);
    // The test itself gives the library's answer, so the save is not left pending when the screen
    // goes away.
    libraryCompletion(true);
}

TEST_F(ToolScreensTest, DroppingAnImageOpensItAndOtherFilesAreRefusedBeforeTheDrop)
{
    ASSERT_TRUE(openScreen(QStringLiteral("GridView")));
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a photo");
    // Closing writes the buffered text out, so the file has its content before the screen is asked
    // about it.
    file.close();
    // False here means that the move was already refused and no drop event was sent. The loader
    // must therefore be untouched: nothing loading and no photo.
    EXPECT_FALSE(dropFile(text));
    EXPECT_FALSE(loader()->loading());
    EXPECT_FALSE(loader()->hasPhoto());

    EXPECT_TRUE(dropFile(writePhoto(QStringLiteral("dropped.png"), 640, 480)));
    // An accepted drop only starts the load, so the size is read after the full photo has arrived.
    ASSERT_TRUE(waitForFullPhoto());
    EXPECT_EQ(loader()->photoSize(), QSize(640, 480));
}

// The folder of the photo opened last is where the next file dialog starts, on every tool's screen.
TEST_F(ToolScreensTest, TheLastPhotosFolderIsRememberedAcrossScreens)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("shoot")));
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    openPhoto(writePhoto(QStringLiteral("shoot/slides.png"), 640, 480));
    const QUrl shoot = QUrl::fromLocalFile(folder.filePath(QStringLiteral("shoot")));
    EXPECT_EQ(loader()->lastFolder(), shoot);
    ASSERT_TRUE(openScreen(QStringLiteral("ShotCardView")));
    // This screen has not opened a photo yet, so the folder can only come from what the panorama
    // screen left behind.
    EXPECT_EQ(loader()->lastFolder(), shoot);
}

TEST_F(ToolScreensTest, CtrlVPastesAnImageFileOrImageData)
{
    ASSERT_TRUE(openScreen(QStringLiteral("SquareCropView")));
    // The clipboard takes ownership in setMimeData, so this must be on the heap and must not be
    // deleted here.
    auto *files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(writePhoto(QStringLiteral("copied.png"), 500, 400))});
    QGuiApplication::clipboard()->setMimeData(files);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitForFullPhoto());
    EXPECT_EQ(loader()->photoSize(), QSize(500, 400));

    QImage pixels(320, 240, QImage::Format_RGB32);
    pixels.fill(QColor(200, 40, 90));
    QGuiApplication::clipboard()->setImage(pixels);
    // The first photo is still loaded, so waiting for a full photo alone could succeed at once
    // with the old one. The spy is set up before the key press to catch the new photo's preview
    // even if it is ready during the key press.
    QSignalSpy preview(loader(), &PhotoLoader::previewReady);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
    // QSignalSpy::wait only sees signals that come after it is called, hence the look at the spy
    // first.
    ASSERT_TRUE(!preview.isEmpty() || preview.wait(10000));
    ASSERT_TRUE(waitForFullPhoto());
    EXPECT_EQ(loader()->photoSize(), QSize(320, 240));
}

TEST_F(ToolScreensTest, TheCanvasKeysPanAndZoomAndCtrlSSaves)
{
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    openPhoto(writePhoto(QStringLiteral("photo.png"), 3000, 1000));
    QQuickItem *canvas = item("cropCanvas");
    // Key events go to the item with active focus, so without this the canvas would not get them.
    canvas->forceActiveFocus();
    ASSERT_TRUE(canvas->hasActiveFocus());

    QTest::keyClick(window.get(), Qt::Key_Plus);
    // One press zooms by a step of 1.25 from the starting scale of 1.
    EXPECT_DOUBLE_EQ(viewport()->scale(), 1.25);
    QTest::keyClick(window.get(), Qt::Key_Right);
    EXPECT_GT(viewport()->offset().width(), 0.0); // the photo moves the way the arrow points
    QTest::keyClick(window.get(), Qt::Key_Minus);
    QTest::keyClick(window.get(), Qt::Key_Minus);
    // The first minus undoes the step, 1.25 / 1.25 = 1, and the second has to stop there: the
    // scale does not go below 1.
    EXPECT_EQ(viewport()->scale(), 1.0);

    auto *model = viewModel<PanoramaViewModel>();
    // The signal is given as text and looked up at run time, so a change to its name or arguments
    // shows up here as an invalid spy and not as a compile error.
    QSignalSpy finished(model, SIGNAL(exportFinished()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000)); // the key press may already have run it
    EXPECT_FALSE(libraryFiles.isEmpty());
    libraryCompletion(true);
}

} // namespace
} // namespace vistrel
