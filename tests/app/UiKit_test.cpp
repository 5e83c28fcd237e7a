// The interface kit as a user drives it: mouse presses, Tab, Space and Enter.
#include "app/AppComposition.h"
#include "app/shell/AppEnvironment.h"
#include "app/ui/HapticManager.h"
#include "services/theme/DesktopAppearance.h"
#include "support/ManualAnimationDriver.h"
#include "support/QtTryInGTest.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Each case gets its own composition, engine and shown window, loads one QML scene and drives it
// with real input events. The appearance is a fixed one the test can change, and haptics are read
// back from the composition's record.
class UiKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppDependencies dependencies = inMemoryDependencies();
        auto desktop = std::make_unique<FixedDesktopAppearance>();
        // Taken before the move, which leaves `desktop` empty. The pointer does not own the
        // object; it only lets a case change the appearance while the app is running.
        m_desktop = desktop.get();
        dependencies.desktop = std::move(desktop);
        composition = composeApp(std::move(dependencies));
        engine = std::make_unique<QQmlEngine>();
        composition->attach(*engine);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Builds the QML scene below the window's content item.
    QQuickItem *load(const QByteArray &qml)
    {
        QQmlComponent component(engine.get());
        // The imports are put in front here, so a scene's text starts with its root item.
        component.setData("import QtQuick\nimport Vistrel.Ui\n" + qml, QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        // An ASSERT cannot be used in a function that returns a value, so a failed build is
        // reported here and null is returned; callers stop on it with their own ASSERT.
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item) {
            item->setParentItem(window.contentItem());
            // Deletes the scene of an earlier load, so pointers into that one are no longer valid.
            m_scene.reset(item);
        }
        return item;
    }

    // Needs a scene that loaded, since it searches m_scene at any depth; an unknown name gives
    // null.
    QQuickItem *child(const char *name) const { return m_scene->findChild<QQuickItem *>(QLatin1String(name)); }

    // A screen with a toast bound to its message, which it clears when the toast hides.
    QQuickItem *toastScene(int durationMs)
    {
        // The toast's message stays bound to the screen's property because onCleared empties that
        // property; assigning to `message` itself would break the binding. The %1 takes the
        // duration in milliseconds.
        return load(QStringLiteral(R"(
            Item {
                width: 400; height: 300
                property string toastMessage: ""
                ToastModifier { durationMs: %1; message: parent.toastMessage; onCleared: parent.toastMessage = "" }
            })")
                        .arg(durationMs)
                        .toUtf8());
    }

    // The text a button shows: its one Text item's, as drawn.
    static QString labelText(QQuickItem *button)
    {
        QStringList texts;
        for (QQuickItem *item : button->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickText") && item->isVisible())
                texts.append(item->property("text").toString());
        }
        // Anything but exactly one visible text gives a marker such as "<2 texts>", so a failed
        // comparison shows how many were found.
        return texts.size() == 1 ? texts.first() : QStringLiteral("<%1 texts>").arg(texts.size());
    }

    // The Behavior that animates a button's press shrink (the only one on the button itself).
    static QObject *scaleBehavior(QQuickItem *button)
    {
        // Only direct children are searched, so a Behavior on some inner part of the button is not
        // mistaken for this one.
        for (QObject *object : button->findChildren<QObject *>(Qt::FindDirectChildrenOnly)) {
            if (object->inherits("QQuickBehavior"))
                return object;
        }
        return nullptr;
    }

    size_t firedCount()
    {
        // Lets queued work run before counting. The result is the total since the app was
        // composed, so expectations within a case add up.
        QCoreApplication::processEvents();
        return composition->environment().haptics->firings().size();
    }

    // Presses the item's centre without letting go, so a case can look at the pressed state;
    // release() has to follow to complete the click.
    void press(QQuickItem *item)
    {
        QTest::mousePress(&window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    void release(QQuickItem *item)
    {
        QTest::mouseRelease(&window, Qt::LeftButton, {},
                            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // Members are destroyed in reverse order, and there is no TearDown here: the scene goes first,
    // then the window, the engine and the composition. Moving m_scene up would let the engine go
    // before the items it created.
    std::unique_ptr<AppComposition> composition;
    std::unique_ptr<QQmlEngine> engine;
    QQuickWindow window;
    FixedDesktopAppearance *m_desktop = nullptr;

private:
    std::unique_ptr<QQuickItem> m_scene;
};

TEST_F(UiKitTest, APressFiresOneHapticAtTouchDownAndShrinksUnlessMotionIsReduced)
{
    QQuickItem *scene = load(R"(
        Item {
            width: 400; height: 300
            property int saves: 0
            PrimaryButton { objectName: "save"; text: "Save"; width: 300; onClicked: parent.saves++ }
        })");
    ASSERT_TRUE(scene);
    QQuickItem *button = child("save");
    QObject *shrink = scaleBehavior(button);
    ASSERT_TRUE(shrink);
    press(button);
    EXPECT_EQ(firedCount(), 1u);
    // The Behavior's target is set as soon as the press is handled, while the scale itself gets
    // there by animation and so has to be waited for.
    EXPECT_EQ(shrink->property("targetValue").toReal(), 0.98);
    QTRY_COMPARE_WITH_TIMEOUT(button->scale(), 0.98, 5000);
    release(button);
    EXPECT_EQ(firedCount(), 1u) << "release fires nothing";
    EXPECT_EQ(scene->property("saves").toInt(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(button->scale(), 1.0, 5000);

    // With reduced motion a press aims at no other scale, so nothing moves.
    m_desktop->setReduceMotion(true);
    // Collects every change of scale, since a brief shrink that had already sprung back would not
    // show in the final value.
    QVector<qreal> scales;
    QObject::connect(button, &QQuickItem::scaleChanged, button, [&] { scales.append(button->scale()); });
    press(button);
    EXPECT_EQ(shrink->property("targetValue").toReal(), 1.0);
    release(button);
    // One firing from the first press and one from this: reduced motion takes away the shrink but
    // not the haptic.
    EXPECT_EQ(firedCount(), 2u);
    EXPECT_EQ(button->scale(), 1.0);
    EXPECT_TRUE(scales.isEmpty());
}

TEST_F(UiKitTest, TheActionSectionIsInertWithoutAPhotoAndShowsCapitals)
{
    QQuickItem *scene = load(R"(
        Item {
            width: 400; height: 300
            property int shares: 0
            property int saves: 0
            property alias selected: section.isImageSelected
            FeatureActionSection { id: section; width: 360; onShare: parent.shares++; onSave: parent.saves++ }
        })");
    ASSERT_TRUE(scene);
    QQuickItem *share = child("shareButton");
    QQuickItem *save = child("saveButton");
    // No picture is selected yet, so a full click must neither save nor play a haptic.
    press(save);
    release(save);
    EXPECT_EQ(scene->property("saves").toInt(), 0);
    EXPECT_EQ(firedCount(), 0u);

    // The root's alias passes this on to the section's isImageSelected, which C++ could not reach
    // by its QML id.
    scene->setProperty("selected", true);
    ASSERT_TRUE(share->isEnabled() && save->isEnabled());
    press(share);
    release(share);
    press(save);
    release(save);
    EXPECT_EQ(scene->property("shares").toInt(), 1);
    EXPECT_EQ(scene->property("saves").toInt(), 1);
    EXPECT_GT(save->width(), share->width()) << "Save fills the rest of the row";
    EXPECT_EQ(labelText(share), QStringLiteral("SHARE"));
    EXPECT_EQ(labelText(save), QStringLiteral("SAVE"));
}

TEST_F(UiKitTest, KeyboardReachesButtonsAndSwitchesWithTabSpaceAndEnter)
{
    QQuickItem *scene = load(R"(
        Item {
            width: 400; height: 300
            property int saves: 0
            property bool on: false
            Column {
                SecondaryButton { objectName: "first"; text: "Share" }
                PrimaryButton { objectName: "save"; text: "Save"; width: 300; onClicked: saves++ }
                ToggleRow { objectName: "row"; width: 300; label: "Show camera"; isOn: on; onToggled: (value) => on = value }
            }
        })");
    ASSERT_TRUE(scene);
    // Key events go to the item with active focus, which needs an active window, so this comes
    // before the focus is set.
    window.requestActivate();
    child("first")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(child("save")->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_Return);
    // One save from Space and one from Return.
    EXPECT_EQ(scene->property("saves").toInt(), 2);

    QTest::keyClick(&window, Qt::Key_Tab);
    // The next Tab stop is the toggle row. Its onToggled writes the new value to the scene, and
    // isOn follows it through the binding, so reading `on` covers the whole round trip.
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_TRUE(scene->property("on").toBool());
    // Key_Enter is the keypad's key and Key_Return the main one, so between them the buttons and
    // the switch cover both.
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_FALSE(scene->property("on").toBool());
}

TEST_F(UiKitTest, ToggleRowSwitchIs40By20AndItsThumbTravels14Points)
{
    QQuickItem *scene = load(R"(
        Item {
            width: 400; height: 300
            property bool on: false
            ToggleRow { objectName: "row"; width: 300; label: "Show camera"; isOn: parent.on; onToggled: (value) => parent.on = value }
        })");
    ASSERT_TRUE(scene);
    QQuickItem *toggle = child("row")->findChild<QQuickItem *>(QStringLiteral("switch"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->width(), 40);
    EXPECT_EQ(toggle->height(), 20);
    QQuickItem *thumb = toggle->findChild<QQuickItem *>(QStringLiteral("thumb"));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), 20);
    EXPECT_EQ(thumb->height(), 14);
    // The resting place is measured, not assumed, so the check holds for any margin. A 20 wide
    // thumb in a 40 wide switch has 20 to spare, of which the travel uses 14.
    const qreal offX = thumb->x();
    press(toggle);
    release(toggle);
    EXPECT_TRUE(scene->property("on").toBool());
    EXPECT_EQ(firedCount(), 0u) << "the switch itself plays no haptic";
    // The thumb may still be on its way after the click, so its position is polled.
    QTRY_COMPARE(thumb->x(), offX + 14);

    scene->setProperty("on", false); // flipped from elsewhere
    // Coming back without a click shows that the thumb follows isOn, and that the earlier click
    // left the binding intact.
    QTRY_COMPARE(thumb->x(), offX);
}

TEST_F(UiKitTest, ACaptionTapPlaysTheSelectionHapticAndFlipsTheSwitchUnlessTheRowIsDisabled)
{
    QQuickItem *scene = load(R"(
        Item {
            width: 400; height: 300
            property bool on: false
            property alias rowEnabled: row.enabled
            ToggleRow { id: row; objectName: "row"; width: 300; label: "Show"; isOn: parent.on; onToggled: (value) => parent.on = value }
        })");
    ASSERT_TRUE(scene);
    QQuickItem *row = child("row");
    QQuickItem *caption = nullptr;
    // Has no break, so the last text found is used; this counts on the caption being the row's
    // only text.
    for (QQuickItem *item : row->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickText"))
            caption = item;
    }
    ASSERT_TRUE(caption);
    // A reference to the live record, so it shows later firings too; firedCount() is called first
    // to let them arrive.
    const auto &firings = composition->environment().haptics->firings();
    const HapticManager::Firing selection{HapticManager::Generator::selection, 0};

    press(caption);
    release(caption);
    EXPECT_TRUE(scene->property("on").toBool());
    // Has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(firedCount(), 1u);
    EXPECT_EQ(firings.back(), selection);
    press(caption);
    release(caption);
    EXPECT_FALSE(scene->property("on").toBool());
    EXPECT_EQ(firedCount(), 2u);

    // Disabled (the ShotCard screen dims its rows so): the caption does nothing at all.
    scene->setProperty("rowEnabled", false);
    press(caption);
    release(caption);
    EXPECT_FALSE(scene->property("on").toBool());
    // Still the two firings from the enabled taps, so the disabled row played nothing either.
    EXPECT_EQ(firedCount(), 2u);
}

TEST_F(UiKitTest, AnEmptiedToastHidesAtOnceAndOnlyARunOutOneSlidesAway)
{
    QQuickItem *scene = toastScene(100);
    ASSERT_TRUE(scene);
    QQuickItem *toast = scene->findChild<QQuickItem *>(QStringLiteral("toast"));
    ASSERT_TRUE(toast);
    {
        // While this driver lives, animations move only by advance(). The inner scope ends it
        // before the second one below is made.
        test::ManualAnimationDriver animations;
        scene->setProperty("toastMessage", QStringLiteral("Saved to Photos"));
        animations.advance(400); // slid into place
        ASSERT_TRUE(toast->isVisible());
        scene->setProperty("toastMessage", QString());
        // No time was advanced after the text was emptied, so a slide would have left the toast
        // visible here.
        EXPECT_FALSE(toast->isVisible()) << "gone at once, no slide";
    }

    test::ManualAnimationDriver animations;
    scene->setProperty("toastMessage", QStringLiteral("Unable to save"));
    animations.advance(400);
    // Made after the message was set, so the one change it can see is the screen emptying its text
    // in onCleared.
    QSignalSpy cleared(scene, SIGNAL(toastMessageChanged()));
    // The toast's wait runs in real time, 100 ms here, and is not held up by the animation driver.
    ASSERT_TRUE(cleared.wait(2000)) << "the wait ran out";
    EXPECT_EQ(scene->property("toastMessage").toString(), QString());
    // The text is already gone from the screen, yet the toast stays visible until its slide is
    // advanced.
    EXPECT_TRUE(toast->isVisible()) << "sliding away";
    animations.advance(400);
    EXPECT_FALSE(toast->isVisible());
}

TEST_F(UiKitTest, AToastSlidesInAndItsScreenClearsTheMessageWhenItHides)
{
    QQuickItem *scene = toastScene(150);
    ASSERT_TRUE(scene);
    scene->setProperty("toastMessage", QStringLiteral("Saved to Photos"));
    QQuickItem *toast = scene->findChild<QQuickItem *>(QStringLiteral("toast"));
    ASSERT_TRUE(toast);
    EXPECT_TRUE(toast->isVisible());
    // Uses the ordinary animation clock, so this covers the wait and the clearing without any
    // hand-driven time.
    QTRY_COMPARE_WITH_TIMEOUT(scene->property("toastMessage").toString(), QString(), 5000);
}

TEST_F(UiKitTest, ACardRowRunsItsNavigationRowWithTheButtonHaptic)
{
    QQuickItem *scene = load(R"(
        Item {
            width: 400; height: 300
            property int opened: 0
            SettingsCard {
                width: 380
                SettingsCardRow {
                    objectName: "cardRow"
                    SettingsRowNavigation { objectName: "navigation"; title: "Appearance"; onAction: opened++ }
                }
            }
        })");
    ASSERT_TRUE(scene);
    QQuickItem *row = child("cardRow");
    ASSERT_TRUE(row);
    QQuickItem *trailing = child("navigation")->findChild<QQuickItem *>(QStringLiteral("trailingTitle"));
    ASSERT_TRUE(trailing);
    EXPECT_FALSE(trailing->isVisible()) << "an empty trailing title shows nothing";
    // A press near the row's edge, inside its padding, still counts.
    const QPoint edge = row->mapToScene(QPointF(4, 4)).toPoint();
    QTest::mousePress(&window, Qt::LeftButton, {}, edge);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, edge);
    EXPECT_EQ(scene->property("opened").toInt(), 1);
    // One opening and one firing show that the card row and the navigation row inside it do not
    // both react to the same press.
    EXPECT_EQ(firedCount(), 1u);
}

} // namespace
} // namespace vistrel
