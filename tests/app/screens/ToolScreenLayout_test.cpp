// The tool screens' room: the preview beside the options in a wide window, above them in a narrow
// one where changing an option moves nothing under the pointer; the rows of chips that scroll
// sideways with the wheel; the toast and the progress clear of the Share and Save bar.
#include "ToolScreenFixture.h"

#include "app/tools/grid/GridViewModel.h"
#include "app/tools/panorama/PanoramaViewModel.h"
#include "app/tools/frame/RowScroller.h"
#include "app/tools/frame/ToolScreenLayout.h"
#include "app/tools/square/SquareCropViewModel.h"
#include "services/theme/DesktopAppearance.h"

#include <cmath>

namespace vistrel {
namespace {

QRectF sceneRectOf(QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

QQuickItem *lookForIn(QQuickItem *root, const char *name) { return root->findChild<QQuickItem *>(QLatin1String(name)); }

TEST(ToolScreenLayoutTest, NarrowTheSlotHoldsTheTallestShapeWideThePreviewStandsBesideTheOptions)
{
    ToolScreenLayout layout;
    layout.setWidth(400);
    layout.setHeight(752);
    layout.setPreviewAspect(16.0 / 9 * 2);
    layout.setTallestPreviewAspect(3.0 / 4 * 2);
    EXPECT_FALSE(layout.isWide());
    EXPECT_EQ(layout.optionsWidth(), 400);
    EXPECT_DOUBLE_EQ(layout.previewSlotHeight(), 360 / 1.5);
    EXPECT_DOUBLE_EQ(layout.previewSize().width(), 360);
    EXPECT_NEAR(layout.previewSize().height(), 360 / (32.0 / 9), 1e-9);
    // Ten slides of another shape: the slot, and so everything below it, stays.
    layout.setPreviewAspect(4.0 / 5 * 10);
    EXPECT_DOUBLE_EQ(layout.previewSlotHeight(), 240);
    // A short window limits the slot to its share of the height.
    layout.setHeight(300);
    EXPECT_DOUBLE_EQ(layout.previewSlotHeight(), 150);
    layout.setNarrowHeightShare(0); // no limit: the ShotCard card scrolls with the options
    EXPECT_DOUBLE_EQ(layout.previewSlotHeight(), 240);

    layout.setWidth(899);
    EXPECT_FALSE(layout.isWide());
    layout.setWidth(1280);
    layout.setHeight(852);
    layout.setNarrowHeightShare(0.5);
    layout.setPreviewAspect(0.75);
    EXPECT_TRUE(layout.isWide());
    EXPECT_NEAR(layout.optionsWidth(), 1280 * 0.42, 1e-9);
    // A portrait preview takes the whole height beside the options.
    EXPECT_DOUBLE_EQ(layout.previewSize().height(), 852 - 16);
    EXPECT_LE(layout.previewSize().width(), 1280 - layout.optionsWidth() - 20);
    // A wide one takes the whole width left of them.
    layout.setPreviewAspect(10);
    EXPECT_DOUBLE_EQ(layout.previewSize().width(), 1280 - layout.optionsWidth() - 20);
    layout.setWidth(4000);
    EXPECT_EQ(layout.optionsWidth(), ToolScreenLayout::maximumOptionsWidth);
}

TEST(RowScrollerTest, AVerticalWheelMovesTheRowSidewaysAndAnEndPassesTheEventOn)
{
    RowScroller scroller;
    const struct {
        const char *name;
        double contentX, angleX, angleY, pixelX, pixelY, expected;
    } cases[] = {
        {"down moves towards the end", 0, 0, -120, 0, 0, 72},   {"up moves towards the start", 100, 0, 120, 0, 0, 28},
        {"a sideways wheel likewise", 0, -120, 0, 0, 0, 72},    {"a touchpad by its pixels", 50, 0, 0, 0, -30, 80},
        {"no further than the end", 180, 0, -240, 0, 0, 200},   {"at the end: on to the page", 200, 0, -120, 0, 0, NAN},
        {"at the start: on to the page", 0, 0, 120, 0, 0, NAN}, {"no movement", 50, 0, 0, 0, 0, NAN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const double moved = scroller.wheeled(c.contentX, 0, 200, c.angleX, c.angleY, c.pixelX, c.pixelY);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(moved)) << moved;
        else
            EXPECT_DOUBLE_EQ(moved, c.expected);
    }
    EXPECT_TRUE(std::isnan(scroller.wheeled(0, 0, 0, 0, -120, 0, 0))) << "a row that fits never takes the wheel";
}

TEST(RowScrollerTest, AChipComesWhollyIntoViewClearOfTheFades)
{
    RowScroller scroller;
    // A view 300 wide over content 0 to 500 (positions 0 to 200), fades 28 wide.
    EXPECT_EQ(scroller.revealing(0, 0, 200, 300, 100, 40, 28), 0) << "already in view";
    EXPECT_EQ(scroller.revealing(0, 0, 200, 300, 280, 40, 28), 48);
    EXPECT_EQ(scroller.revealing(150, 0, 200, 300, 100, 40, 28), 72);
    EXPECT_EQ(scroller.revealing(0, 0, 200, 300, 460, 40, 28), 200) << "the last chip needs no margin";
    EXPECT_EQ(scroller.revealing(100, 0, 200, 300, 10, 40, 28), 0) << "nor the first";
}

class ToolScreenLayoutScreenTest : public test::ToolScreenFixture {
protected:
    void resize(int width, int height)
    {
        window->resize(width, height);
        settle();
        settle();
    }
};

// In a wide window every control shows at once beside the whole preview, and nothing overlaps.
TEST_F(ToolScreenLayoutScreenTest, AWideWindowShowsThePreviewBesideEveryControl)
{
    for (const char *name : {"GridView", "PanoramaView", "SquareCropView", "ShotCardView"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(openScreen(QString::fromLatin1(name)));
        openPhoto(writePhoto(QStringLiteral("tall.png"), 900, 1350));
        resize(1280, 900);
        ASSERT_TRUE(screen->property("wide").toBool());
        // The slot holds the tool's preview alone (the HDR mark stands beside it).
        QQuickItem *slot = item("previewSlot");
        ASSERT_EQ(slot->childItems().size(), 1);
        const QRectF preview = sceneRectOf(slot->childItems().front());
        const QRectF options = sceneRectOf(item("optionsColumn"));
        const QRectF page(0, 0, 1280, 900);
        EXPECT_TRUE(page.contains(preview)) << preview.top() << "-" << preview.bottom();
        EXPECT_LE(preview.right(), options.left()) << "side by side";
        // As large as its room allows: it reaches the room's width or its height.
        const QRectF room = sceneRectOf(item("widePreviewPane"));
        EXPECT_TRUE(std::abs(preview.width() - room.width()) < 1.5 || std::abs(preview.height() - room.height()) < 1.5)
            << preview.width() << "x" << preview.height() << " in " << room.width() << "x" << room.height();
        // The options need no scrolling: every control is in view with the Share and Save bar.
        QQuickItem *scroller = item("optionsScroller");
        EXPECT_LE(scroller->property("contentHeight").toDouble(), scroller->height());
        EXPECT_TRUE(page.contains(sceneRectOf(item("saveButton"))));
        for (const char *row : {"partCountChips", "ratioChips"}) {
            if (QQuickItem *chips = screen->findChild<QQuickItem *>(QLatin1String(row)))
                EXPECT_FALSE(chips->property("moreAfter").toBool() || chips->property("moreBefore").toBool())
                    << row << " shows every chip";
        }
        // And narrow again: the phone's column.
        resize(400, 800);
        EXPECT_FALSE(screen->property("wide").toBool());
        EXPECT_LE(sceneRectOf(slot->childItems().front()).bottom(), sceneRectOf(item("optionsScroller")).bottom());
        screenObject.reset();
    }
}

TEST_F(ToolScreenLayoutScreenTest, ChangingTheSlidesOrTheRatioMovesNoRowUnderThePointer)
{
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    openPhoto(writePhoto(QStringLiteral("pano.png"), 3000, 1000));
    QQuickItem *ratios = item("ratioChips");
    const double rowTop = sceneRectOf(ratios).top();
    for (const char *chip : {"slides_6", "slides_3", "ratio_r3x2", "slides_2", "ratio_r16x9"}) {
        SCOPED_TRACE(chip);
        QQuickItem *target = item(chip);
        ASSERT_TRUE(target);
        settle();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(target).toPoint());
        settle();
        EXPECT_EQ(sceneRectOf(ratios).top(), rowTop);
    }
    EXPECT_EQ(viewModel<PanoramaViewModel>()->aspectRatioRawValue(), QStringLiteral("r16x9"));
}

TEST_F(ToolScreenLayoutScreenTest, ChipRowsScrollWithTheWheelFadeWhereMoreLiesAndShowTheChosenChip)
{
    // Chosen last time: 4:5, the ninth ratio, beyond the row's right edge in a phone-wide window.
    composition->environment().preferences.suite->setData("vistrel.swipeable.aspectRatio", "\"r4x5\"");
    ASSERT_TRUE(openScreen(QStringLiteral("PanoramaView")));
    settle();
    QQuickItem *row = item("ratioChips");
    ASSERT_TRUE(row->property("moreBefore").toBool() || row->property("moreAfter").toBool())
        << "the window is narrow enough that the row scrolls";
    const QRectF shown = sceneRectOf(row);
    QTRY_VERIFY(shown.contains(sceneRectOf(item("ratio_r4x5"))));
    EXPECT_TRUE(row->property("moreBefore").toBool()) << "a fade at the start says there is more";

    // Up moves the row back to its start; there the wheel goes on to the page.
    QQuickItem *list = row->property("list").value<QQuickItem *>();
    const QPointF over = centreOf(row);
    for (int notch = 0; notch < 8; ++notch)
        wheel(over, 120);
    EXPECT_EQ(list->property("contentX").toDouble(), list->property("originX").toDouble());
    EXPECT_FALSE(row->property("moreBefore").toBool());
    EXPECT_TRUE(row->property("moreAfter").toBool());
    EXPECT_FALSE(shown.contains(sceneRectOf(item("ratio_r3x4"))));
    // Down moves it towards its end, where the last ratio shows.
    for (int notch = 0; notch < 8; ++notch)
        wheel(over, -120);
    EXPECT_FALSE(row->property("moreAfter").toBool());
    EXPECT_TRUE(shown.contains(sceneRectOf(item("ratio_r3x4"))));

    // A click on a chip half under the fade brings it whole into view.
    for (int notch = 0; notch < 8; ++notch)
        wheel(over, 120);
    QQuickItem *partly = nullptr;
    for (const char *name : {"ratio_r1x1", "ratio_r5x4", "ratio_r4x3", "ratio_r7x5"}) {
        QQuickItem *chip = item(name);
        if (sceneRectOf(chip).intersects(shown) && !shown.contains(sceneRectOf(chip)))
            partly = chip;
    }
    ASSERT_TRUE(partly) << "a chip lies across the right edge";
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(int(shown.right()) - 6, int(centreOf(partly).y())));
    QTRY_VERIFY(shown.adjusted(27, 0, -27, 0).contains(sceneRectOf(partly)));
}

TEST_F(ToolScreenLayoutScreenTest, SquaresMiniaturesFollowTheDirectionButtonsHorizontalFirst)
{
    ASSERT_TRUE(openScreen(QStringLiteral("SquareCropView")));
    auto *model = viewModel<SquareCropViewModel>();
    model->setBorderDirectionRawValue(QStringLiteral("horizontal"));
    settle();
    QQuickItem *horizontal = item("direction_horizontal");
    QQuickItem *vertical = item("direction_vertical");
    EXPECT_LT(sceneRectOf(horizontal).left(), sceneRectOf(vertical).left());
    EXPECT_EQ(horizontal->property("iconName").toString(), QStringLiteral("rectangle.split.1x2"));

    QQuickItem *miniature = lookForIn(item("ratio_r16x9"), "miniatureWindow");
    ASSERT_TRUE(miniature);
    EXPECT_GT(miniature->width(), miniature->height()) << "a window lying down";
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(vertical).toPoint());
    settle();
    EXPECT_EQ(model->borderDirectionRawValue(), QStringLiteral("vertical"));
    EXPECT_LT(miniature->width(), miniature->height()) << "the miniature stands up at once";

    // Its window shows on any border: dark on white, light on black.
    const auto windowLightness = [&] { return miniature->property("color").value<QColor>().lightnessF(); };
    ASSERT_EQ(model->borderColorValue(), QColor(Qt::white));
    EXPECT_LT(windowLightness(), 0.2);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(item("swatch_1")).toPoint());
    settle();
    ASSERT_EQ(model->borderColorValue(), QColor(Qt::black));
    EXPECT_GT(windowLightness(), 0.8);
}

TEST_F(ToolScreenLayoutScreenTest, TheToastAndTheProgressLeaveTheSaveButtonWhereItIs)
{
    for (const QSize size : {QSize(400, 800), QSize(1280, 900)}) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(openScreen(QStringLiteral("GridView")));
        resize(size.width(), size.height());
        openPhoto(writePhoto(QStringLiteral("photo.png"), 1200, 900));
        QQuickItem *save = item("saveButton");
        const QRectF before = sceneRectOf(save);

        // Busy: the progress runs in the bar at the top, and the Save button keeps its place.
        QObject *progress = object("exportProgress");
        EXPECT_FALSE(progress->property("running").toBool());
        screen->setProperty("pendingAction", QStringLiteral("save"));
        settle();
        EXPECT_TRUE(progress->property("running").toBool());
        EXPECT_EQ(sceneRectOf(save), before);
        screen->setProperty("pendingAction", QString());

        // The toast stands above the bar.
        viewModel<GridViewModel>()->exportFlow()->setToastMessage(
            QStringLiteral("Unable to save: the folder is full and cannot "
                           "take more files"));
        settle();
        QQuickItem *toast = item("toast");
        QQuickItem *capsule = toast->childItems().front();
        ASSERT_TRUE(toast->isVisible());
        QTRY_VERIFY(sceneRectOf(capsule).bottom() <= before.top());
        EXPECT_FALSE(sceneRectOf(capsule).intersects(before));
        screenObject.reset();
    }
}

} // namespace
} // namespace vistrel
