// The introduction as a user meets it: the window of Main.qml, offscreen, on a first and a later
// launch, driven by its button, keys and the wheel; then the mock post and profile views' geometry.
#include "app/AppComposition.h"
#include "app/RootViewState.h"
#include "app/shell/AppEnvironment.h"
#include "app/theme/ThemeManager.h"
#include "app/ui/HapticManager.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "support/RecordingAnalytics.h"
#include "support/QtTryInGTest.h"

#include <QAccessible>
#include <QImage>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// The value under this key is a JSON array of step names in the order they were first seen. A step
// is stored once its page is shown, not when the user leaves it.
const std::string stepsKey = "vistrel.onboarding.completedSteps";

// Global because a Qt message handler is a plain function and can't reach the fixture. Messages
// from Qt and warnings from the QML engine both end up here.
QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug and info messages are passed on below but never collected, so they can't fail a test.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        capturedWarnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// Searches depth first through the visual tree, starting with the root itself, and returns the
// first match or null. Where names repeat, as the grid tiles' do, start from a narrower root.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // childItems() follows visual parents, so delegates made by a Repeater are found as well,
    // which a walk over QObject children might miss.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Returns the name a screen reader would get, or an empty string if the item has no accessible
// interface.
QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Plays whole application launches within one test. Each launch() builds a new composition, engine
// and window, while `suite` and `analytics` live on, so closeWindow() followed by launch() acts as
// a restart with the stored steps kept.
class OnboardingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is global and would otherwise still hold the warnings of the test before.
        capturedWarnings.clear();
        previousHandler = qInstallMessageHandler(captureWarnings);
    }

    void TearDown() override
    {
        // The window goes first, while the handler is still installed, so warnings raised during
        // destruction count too. After a test that already closed its window this does nothing.
        closeWindow();
        qInstallMessageHandler(previousHandler);
        // Any warning or critical message during the test fails it, even when all its other
        // expectations hold.
        EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
    }

    // A launch: the app graph over `suite`, and its window.
    void launch(bool dark = false, ToolLaunchRequest openTool = {})
    {
        AppDependencies dependencies = inMemoryDependencies();
        dependencies.openTool = std::move(openTool);
        // Replaces the suite store with the fixture's own, which is how completed steps reach the
        // next launch and how a test can seed them beforehand.
        dependencies.preferences.suite = suite;
        dependencies.desktop = std::make_unique<FixedDesktopAppearance>(dark, true);
        composition = composeApp(std::move(dependencies));
        engine = std::make_unique<QQmlEngine>();
        composition->attach(*engine);
        // The lambda touches only the global list, so it needs no context object; the connection
        // ends with the engine. A warning that also arrives as a Qt message is listed twice, which
        // doesn't matter because only emptiness is checked.
        QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) {
            for (const auto &warning : warnings)
                capturedWarnings.append(warning.toString());
        });
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")));
        // The cast gives null both when Main.qml fails to load and when its root is not a window;
        // the assertion below then prints the component's errors.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Tears down in the reverse order of launch(): the window's QML objects need their engine, and
    // the engine was attached to the composition. Resetting an empty pointer is harmless, so this
    // may run twice.
    void closeWindow()
    {
        window.reset();
        engine.reset();
        composition.reset();
    }

    // Searches anew on every call, because the cover and the tool views come and go. The result is
    // null when the item isn't in the tree, and a pointer kept across such a change may dangle.
    QQuickItem *item(const char *name) const { return findItem(window->contentItem(), QLatin1String(name)); }
    // Tests for existence, not visibility: a cover that is merely hidden still counts as shown.
    bool coverShown() const { return item("onboardingView") != nullptr; }
    // This and the helpers below dereference what they look up, so call them only while the cover
    // is up.
    QObject *viewModel() const { return item("onboardingView")->property("viewModel").value<QObject *>(); }
    // Counts within steps(), the pages of this launch, not within the full set of five. With only
    // "shotCard" left, that page has index 0.
    int currentIndex() const { return viewModel()->property("currentStepIndex").toInt(); }
    QStringList steps() const { return viewModel()->property("steps").toStringList(); }
    QString buttonTitle() const { return item("onboardingMainButton")->property("title").toString(); }
    // Raises the button's signal directly, without hit testing, focus or double-click handling.
    // Tests about those send real mouse or key events instead.
    void pressButton() const { QMetaObject::invokeMethod(item("onboardingMainButton"), "clicked"); }
    // The page on screen: the pager has settled on it.
    QQuickItem *pageOnScreen() const
    {
        // The pager's item can lag behind the view model's index and can be null, so callers wait
        // for it instead of reading it once.
        QQuickItem *pager = item("onboardingPager");
        return pager->property("currentItem").value<QQuickItem *>();
    }

    // Flattens each onboarding event to "name step index/count", with the index counted from one:
    // the first of three remaining pages gives "onboarding_step_viewed grid 1/3".
    std::vector<std::string> eventLines() const
    {
        std::vector<std::string> lines;
        for (const auto &event : analytics->events) {
            // rfind with position 0 is a prefix test. "visit_onboarding" lacks the prefix and has
            // to be named separately.
            if (event.name.rfind("onboarding", 0) != 0 && event.name != "visit_onboarding")
                continue;
            lines.push_back(event.name + ' ' + test::parameterText(event.parameters, AppParameterKey::onboarding_step) +
                            ' ' + test::parameterText(event.parameters, AppParameterKey::onboarding_step_index) + '/' +
                            test::parameterText(event.parameters, AppParameterKey::onboarding_step_count));
        }
        return lines;
    }

    test::ScopedRecordingAnalytics analytics;
    std::shared_ptr<MemoryPreferenceStore> suite = std::make_shared<MemoryPreferenceStore>();
    // Members are destroyed from last to first, so window, engine and composition go in the same
    // order as in closeWindow().
    std::unique_ptr<AppComposition> composition;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(OnboardingScreenTest, FirstLaunchCoversTheWindowWithFivePagesUntilLetsGo)
{
    launch();
    ASSERT_TRUE(coverShown());
    EXPECT_FALSE(item("tabBar")->isVisible()) << "the tabs wait under the cover";
    EXPECT_EQ(steps(), (QStringList{"welcome", "panorama", "grid", "square", "shotCard"}));
    EXPECT_EQ(item("onboardingStepBadge")->property("stepCount").toInt(), 5);

    QStringList titles, pageNames;
    for (int page = 0; page < 5; ++page) {
        QTRY_COMPARE(currentIndex(), page);
        // The index may change before the pager shows the page, so wait for the page named after
        // the step before reading its title.
        QTRY_VERIFY(pageOnScreen() && pageOnScreen()->objectName() == "onboardingPage_" + steps()[page]);
        QQuickItem *title = findItem(pageOnScreen(), QStringLiteral("pageTitle"));
        ASSERT_TRUE(title);
        titles.append(title->property("text").toString());
        pageNames.append(accessibleName(pageOnScreen()));
        EXPECT_EQ(item("onboardingStepBadge")->property("currentStepIndex").toInt(), page);
        EXPECT_EQ(buttonTitle(), page < 4 ? "NEXT" : "LET'S GO");
        EXPECT_EQ(accessibleName(item("onboardingMainButton")), buttonTitle());
        // The first four presses turn the page; the fifth, on index 4, ends the introduction.
        pressButton();
    }
    EXPECT_EQ(titles, (QStringList{"Make every photo\nfeed-ready.", "One wide shot.\nA seamless carousel.",
                                   "Slice your photo\ninto a puzzle.", "Full photo.\nNothing cropped out.",
                                   "Frame your shot\nwith its story."}));
    // The spoken names are the titles with each line break turned into a space, so they read as
    // one sentence.
    EXPECT_EQ(pageNames, (QStringList{"Make every photo feed-ready.", "One wide shot. A seamless carousel.",
                                      "Slice your photo into a puzzle.", "Full photo. Nothing cropped out.",
                                      "Frame your shot with its story."}));

    QTRY_VERIFY(!coverShown());
    EXPECT_TRUE(item("tabBar")->isVisible());
    EXPECT_EQ(suite->data(stepsKey), R"(["welcome","panorama","grid","square","shotCard"])");
    EXPECT_EQ(composition->environment().preferences.standard->integer("AppLaunchCountKey"), 1);
    // Eleven events: one visit, five views, four advances and one completion. The last press
    // reports completion in place of an advance, and each advance names the page being left, ahead
    // of the next page's view.
    EXPECT_EQ(eventLines(), (std::vector<std::string>{
                                "visit_onboarding welcome 1/5",
                                "onboarding_step_viewed welcome 1/5",
                                "onboarding_step_advanced welcome 1/5",
                                "onboarding_step_viewed panorama 2/5",
                                "onboarding_step_advanced panorama 2/5",
                                "onboarding_step_viewed grid 3/5",
                                "onboarding_step_advanced grid 3/5",
                                "onboarding_step_viewed square 4/5",
                                "onboarding_step_advanced square 4/5",
                                "onboarding_step_viewed shotCard 5/5",
                                "onboarding_completed shotCard 5/5",
                            }));
    // One selection haptic per page change, none from the button itself.
    const auto selections = [this] {
        // Recounts the whole firing history on every call, so the polling check below sees late
        // firings. Five pages make four changes.
        int count = 0;
        for (const auto &firing : composition->environment().haptics->firings())
            count += firing.generator == HapticManager::Generator::selection;
        return count;
    };
    QTRY_COMPARE(selections(), 4);

    // Seeing every page shows none on the next launch.
    closeWindow();
    // The recorder outlives the launch; without this the first launch's events would show up in
    // the check of the second.
    analytics->events.clear();
    launch();
    EXPECT_FALSE(coverShown());
    EXPECT_TRUE(item("tabBar")->isVisible());
    EXPECT_TRUE(eventLines().empty());
}

TEST_F(OnboardingScreenTest, ADoubleClickOnLetsGoEndsTheIntroductionAndOpensNothingBelowIt)
{
    // Leaves only "shotCard", so the first page is also the last and a single click ends the
    // introduction.
    suite->setData(stepsKey, R"(["welcome","panorama","grid","square"])");
    launch();
    ASSERT_TRUE(coverShown());
    ASSERT_EQ(buttonTitle(), QStringLiteral("LET'S GO"));
    QQuickItem *button = item("onboardingMainButton");
    // A point three quarters across the button and halfway down: on a 200 by 40 button, (150, 20)
    // before mapping to the window. It is off centre so that it also falls on the Settings tab.
    const QPoint at = button->mapToScene(QPointF(button->width() * 0.75, button->height() / 2)).toPoint();
    // What lies under the button once the cover is gone: the Settings tab.
    QQuickItem *settingsTab = item("settingsTab");
    // Without this overlap the later clicks could miss the tab, and the test would pass without
    // proving anything.
    ASSERT_TRUE(settingsTab->contains(settingsTab->mapFromScene(QPointF(at))));

    // Two clicks the desktop's double-click interval allows, as a hand double-clicks.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    // These presses follow the first click by 60 ms, when the cover may already be gone, and must
    // not reach the tab beneath.
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, at, 60);
    QTRY_VERIFY(!coverShown());
    EXPECT_EQ(composition->environment().rootViewState->selectedTab(), 0) << "Home stays";
    EXPECT_EQ(eventLines().back(), "onboarding_completed shotCard 1/1");

    // Once the interval is over, a click reaches the tab.
    QObject *shield = window->findChild<QObject *>(QStringLiteral("coverShield"));
    ASSERT_TRUE(shield);
    // Waiting for the shield to stop proves it is temporary: the same click at the same point now
    // selects tab 1.
    QTRY_VERIFY(!shield->property("running").toBool());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(composition->environment().rootViewState->selectedTab(), 1);
}

TEST_F(OnboardingScreenTest, APhotoOpenedAtTheFirstLaunchWaitsForTheIntroductionToEnd)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    // A real, decodable picture, so the request carries a file that can be opened.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(photo));

    // "Open with" on the very first launch: a photo and no tool, so the tool chooser would ask.
    launch(false, {QString(), QUrl::fromLocalFile(photo)});
    ASSERT_TRUE(coverShown());
    // Lets queued work run first, so that a chooser about to appear would be there for the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(item("choose_grid"), nullptr) << "nothing asks above the introduction";

    // Waiting for each index before pressing makes every press act on its own page; the fifth one
    // closes the cover.
    for (int page = 0; page < 5; ++page) {
        QTRY_COMPARE(currentIndex(), page);
        pressButton();
    }
    QTRY_VERIFY(!coverShown());
    QTRY_VERIFY(item("choose_grid") && item("choose_grid")->isVisible());
    QMetaObject::invokeMethod(item("choose_grid"), "clicked");
    QTRY_VERIFY(item("gridView"));
}

TEST_F(OnboardingScreenTest, KeysAndTheWheelMoveThePagerAndEscapeLeavesTheCoverUp)
{
    launch();
    ASSERT_TRUE(coverShown());
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTRY_COMPARE(currentIndex(), 1);
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    QTRY_COMPARE(currentIndex(), 2);
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTRY_COMPARE(currentIndex(), 1);
    // Two steps back from index 1: Page Up reaches index 0 and Up has nowhere left to go.
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    QTest::keyClick(window.get(), Qt::Key_Up);
    QTRY_COMPARE(currentIndex(), 0); // and stays on the first page

    const QPoint middle = item("onboardingPager")->mapToScene({100, 100}).toPoint();
    // An angle delta of -120 is one notch of an ordinary wheel towards the user, which should move
    // one page forward.
    QWheelEvent down(middle, window->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &down);
    QTRY_COMPARE(currentIndex(), 1);

    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Gives Escape the chance to take effect before checking that nothing changed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(coverShown());
    EXPECT_EQ(currentIndex(), 1);

    // Return presses the focused main button.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTRY_COMPARE(currentIndex(), 2);
    // Swiped and keyed pages are stored like the others; only the button reports advancing.
    EXPECT_EQ(suite->data(stepsKey), R"(["welcome","panorama","grid"])");
    // The pages visited are 0, 1, 2, 1, 0, 1, 2. Every visit reports a view, repeats included,
    // while the stored list above holds each step once.
    EXPECT_EQ(eventLines(), (std::vector<std::string>{
                                "visit_onboarding welcome 1/5",
                                "onboarding_step_viewed welcome 1/5",
                                "onboarding_step_viewed panorama 2/5",
                                "onboarding_step_viewed grid 3/5",
                                "onboarding_step_viewed panorama 2/5",
                                "onboarding_step_viewed welcome 1/5",
                                "onboarding_step_viewed panorama 2/5",
                                "onboarding_step_advanced panorama 2/5",
                                "onboarding_step_viewed grid 3/5",
                            }));
}

TEST_F(OnboardingScreenTest, QuittingAfterTwoPagesShowsTheOtherThreeNextLaunch)
{
    launch();
    pressButton();
    QTRY_COMPARE(currentIndex(), 1);
    closeWindow(); // quit on the panorama page
    // Panorama is stored although it was only seen and never advanced from. The store can still be
    // read here because the fixture shares its ownership.
    EXPECT_EQ(suite->data(stepsKey), R"(["welcome","panorama"])");

    analytics->events.clear();
    launch();
    ASSERT_TRUE(coverShown());
    // Index and count start over for the remaining pages, so grid is reported as 1/3 and not 3/5.
    EXPECT_EQ(steps(), (QStringList{"grid", "square", "shotCard"}));
    EXPECT_EQ(item("onboardingStepBadge")->property("stepCount").toInt(), 3);
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"visit_onboarding grid 1/3", "onboarding_step_viewed grid 1/3"}));
}

TEST_F(OnboardingScreenTest, AStoredUnknownStepAndADuplicateChangeNothing)
{
    // Holds an unknown name, "welcome" twice, and every known step except "square".
    suite->setData(stepsKey, R"(["welcome","reels","welcome","panorama","grid","shotCard"])");
    launch();
    ASSERT_TRUE(coverShown());
    EXPECT_EQ(steps(), QStringList{"square"}) << "a step added later is shown on its own";
    EXPECT_EQ(buttonTitle(), "LET'S GO");
    pressButton();
    QTRY_VERIFY(!coverShown());
    // The new step is appended to the list as it stood; the unknown name and the duplicate are
    // neither dropped nor merged.
    EXPECT_EQ(suite->data(stepsKey), R"(["welcome","reels","welcome","panorama","grid","shotCard","square"])");
}

// The mock views, alone, at the sizes their geometry is easy to read at.
TEST_F(OnboardingScreenTest, ProfileGridAndShotCardMediaKeepTheirProportions)
{
    launch(true);
    // Uses the launched engine, so the snippet resolves its imports and pictures just as the
    // application does.
    QQmlComponent component(engine.get());
    component.setData(R"(
        import QtQuick
        import Vistrel.Onboarding
        Item {
            InstagramProfileGridPreview { objectName: "grid"; width: 300; height: 300 }
            OnboardingShotCardMediaView { objectName: "tall"; y: 320; width: 300; height: 400; image: "qrc:/pictures/shotcard.jpg" }
            OnboardingShotCardMediaView { objectName: "short"; y: 740; width: 300; height: 40; image: "qrc:/pictures/shotcard.jpg" }
            InstagramPostPageIndicator { objectName: "dots"; y: 800; currentIndex: 0; totalCount: 3 }
        })",
                      QUrl(QStringLiteral("qrc:/OnboardingGeometryTest.qml")));
    // Being local, the object is destroyed when the test body ends, before TearDown() drops the
    // engine it needs.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto *root = qobject_cast<QQuickItem *>(object.get());
    // Puts the items into the window's scene; a visual parent does not take ownership.
    root->setParentItem(window->contentItem());

    QQuickItem *grid = findItem(root, "grid");
    // The bands split the height of 300 one to two: 100 for the first, 200 for the second, which
    // starts where the first ends.
    EXPECT_EQ(findItem(grid, "gridBand1")->height(), 100);
    EXPECT_EQ(findItem(grid, "gridBand2")->height(), 200);
    EXPECT_EQ(findItem(grid, "gridBand2")->y(), 100);
    for (const char *band : {"gridBand1", "gridBand2"}) {
        for (int column = 0; column < 3; ++column) {
            // Both bands use the same tile names, so the search starts from the band and not from
            // the grid.
            QQuickItem *tile = findItem(findItem(grid, band), QStringLiteral("gridTile%1").arg(column));
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->width(), 100);
            EXPECT_EQ(tile->x(), 100 * column);
            QQuickItem *picture = tile->childItems().constFirst();
            EXPECT_EQ(picture->width(), 300) << "the whole picture, stretched to the band";
            // The tile in column 2 sits at x 200 and shifts its 300-wide picture to -200, leaving
            // the part from 200 to 300 in view.
            EXPECT_EQ(picture->x(), -100 * column) << "each tile shows its own third";
        }
    }

    QQuickItem *tall = findItem(root, "tall");
    // The strip takes a fixed 48 and the photo gets the rest: 400 - 48 = 352. At a height of 40
    // that would be -8, hence the check for 0 below.
    EXPECT_EQ(findItem(tall, "shotCardStrip")->height(), 48);
    EXPECT_EQ(findItem(tall, "shotCardPhoto")->height(), 352);
    QQuickItem *shortMedia = findItem(root, "short");
    EXPECT_EQ(findItem(shortMedia, "shotCardPhoto")->height(), 0) << "never a negative height";
    // The strip stays a white card in the dark appearance.
    ASSERT_TRUE(composition->environment().themeManager->isDark());
    EXPECT_EQ(findItem(tall, "shotCardStrip")->property("color").value<QColor>(), QColor(Qt::white));

    QQuickItem *dots = findItem(root, "dots");
    // The Repeater is itself a child item and comes after its delegates, so indexes 0 to 2 are the
    // dots.
    ASSERT_EQ(dots->childItems().size(), 4); // three dots and the repeater
    EXPECT_EQ(dots->childItems()[1]->x() - dots->childItems()[0]->x(), 13) << "7-point dots, 6 apart";
    const auto dotColor = [dots](int index) { return dots->childItems()[index]->property("color").value<QColor>(); };
    EXPECT_NE(dotColor(0), dotColor(1)) << "the current dot stands out";
    EXPECT_EQ(dotColor(1), dotColor(2));
}

} // namespace
} // namespace vistrel
