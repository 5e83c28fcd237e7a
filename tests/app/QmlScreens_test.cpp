// Loads the app's QML offscreen, as the window does, and fails on any warning; then walks the
// screens a user reaches without a photo: tabs, settings, appearance.
#include "app/AppComposition.h"
#include "app/RootViewState.h"
#include "app/home/PreviewClock.h"
#include "app/settings/RootViewModel.h"
#include "app/shell/AppEnvironment.h"
#include "app/settings/SettingsViewModel.h"
#include "app/shell/AppServices.h"
#include "app/shell/LaunchRequests.h"
#include "app/theme/IconTable.h"
#include "app/theme/ThemeManager.h"
#include "app/theme/TitleFonts.h"
#include "app/ui/HapticManager.h"
#include "support/ManualAnimationDriver.h"
#include "support/ManualClock.h"
#include "support/RecordingAnalytics.h"
#include "support/QtTryInGTest.h"

#include <QDirIterator>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vistrel {
namespace {

// Kept at file level because a Qt message handler is a plain function and cannot carry a fixture.
// It is filled by the handler, by the engine's warnings signal and by create(). The same warning
// may arrive twice, which does no harm where tests only ask whether the list is empty.
QStringList capturedWarnings;
// The handler that was active before the test: it still receives every message and is put back in
// TearDown.
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug and info messages are not recorded, so they cannot fail a test.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        capturedWarnings.append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}

// The in-memory graph of a user who has seen the introduction: these tests walk the tabs.
AppDependencies afterOnboarding()
{
    AppDependencies dependencies = inMemoryDependencies();
    // The finished steps are stored as a JSON list before composeApp runs, so the app already
    // finds them when it is composed.
    dependencies.preferences.suite->setData("vistrel.onboarding.completedSteps",
                                            R"(["welcome","panorama","grid","square","shotCard"])");
    return dependencies;
}

// Composes the whole app anew for each test, attaches a QML engine to it, and offers helpers that
// create QML objects, find items by object name and click them. A derived fixture changes the
// dependencies by overriding SetUp and passing its own to setUpWith.
class QmlScreensTest : public ::testing::Test {
protected:
    void SetUp() override { setUpWith(afterOnboarding()); }

    void setUpWith(AppDependencies dependencies)
    {
        capturedWarnings.clear();
        // Installed before the app is composed, so that warnings raised during composition and
        // attachment are caught too.
        previousHandler = qInstallMessageHandler(captureWarnings);
        composition = composeApp(std::move(dependencies));
        engine = std::make_unique<QQmlEngine>();
        composition->attach(*engine);
        // The lambda captures nothing and writes only to the file-level list, so it needs no
        // receiver object and ends with the engine.
        QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) {
            for (const auto &warning : warnings)
                capturedWarnings.append(warning.toString());
        });
    }

    void TearDown() override
    {
        // The engine goes first, because its QML objects refer to instances that the composition
        // provides. The message handler is put back last, so it still sees what both of them
        // report on the way out.
        engine.reset();
        composition.reset();
        qInstallMessageHandler(previousHandler);
    }

    // Creates the component at the address, with the given initial properties; items go into a
    // window so that they lay out and draw.
    std::unique_ptr<QObject> create(const QUrl &url, QQuickWindow *host, const QVariantMap &properties = {})
    {
        QQmlComponent component(engine.get(), url);
        // Compile errors go into the warnings list, so a test that prints the list also shows why
        // nothing was created.
        if (component.isError()) {
            for (const auto &error : component.errors())
                capturedWarnings.append(error.toString());
            return nullptr;
        }
        // Creation is split in two so that the properties and the parent are set before
        // completeCreate() finishes the object. Required properties are filled by then, and
        // Component.onCompleted already sees the parent.
        QObject *object = component.beginCreate(engine->rootContext());
        if (!object) {
            for (const auto &error : component.errors())
                capturedWarnings.append(error.toString());
            return nullptr;
        }
        component.setInitialProperties(object, properties);
        // An item becomes a visual child of the host. Another object with a parent property gets
        // the same parent through that property, and a window stays on its own.
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(host->contentItem());
        else if (object->metaObject()->indexOfProperty("parent") >= 0 && !qobject_cast<QWindow *>(object))
            object->setProperty("parent", QVariant::fromValue(host->contentItem()));
        component.completeCreate();
        // The caller owns the object but not the host, so the host has to be declared first and
        // thereby outlive it.
        return std::unique_ptr<QObject>(object);
    }

    // The app's window, shown and laid out; none when it could not be made.
    std::unique_ptr<QObject> openMainWindow(QQuickWindow &host)
    {
        // Main.qml is a window itself, so create() does not place it in the host.
        auto window = create(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")), &host);
        auto *shown = qobject_cast<QQuickWindow *>(window.get());
        // This function returns a value, which rules out ASSERT macros. The failure is recorded
        // here, and the caller checks for null.
        EXPECT_TRUE(shown && QTest::qWaitForWindowExposed(shown));
        return shown ? std::move(window) : nullptr;
    }

    // Searches the visual tree, where repeated and pushed items live.
    static QQuickItem *findItem(QQuickItem *root, const QString &name)
    {
        // Accepting null lets callers pass on a failed cast or an empty search result without a
        // check of their own.
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        // Goes depth first and returns the first match, so a name used on several screens should
        // be searched from the screen that is meant.
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    // For items that must exist now: a missing one is recorded as a failure, yet null is still
    // returned. The root may be a window, whose content item is searched, or an item.
    static QQuickItem *find(QObject *root, const char *name)
    {
        auto *window = qobject_cast<QQuickWindow *>(root);
        QQuickItem *item =
            findItem(window ? window->contentItem() : qobject_cast<QQuickItem *>(root), QLatin1String(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // The same search as find() without recording a failure, for polling until an item appears and
    // for checking that one is absent.
    static QQuickItem *lookFor(QObject *root, const char *name)
    {
        auto *window = qobject_cast<QQuickWindow *>(root);
        return findItem(window ? window->contentItem() : qobject_cast<QQuickItem *>(root), QLatin1String(name));
    }

    // Emits the signal directly, without a mouse event, so the button's position and whatever
    // covers it play no part.
    static void click(QObject *button) { QMetaObject::invokeMethod(button, "clicked"); }

    // Declared before the composition, so the recorder exists before the app is composed and
    // outlasts it.
    test::ScopedRecordingAnalytics analytics;
    std::unique_ptr<AppComposition> composition;
    std::unique_ptr<QQmlEngine> engine;
};

TEST_F(QmlScreensTest, EveryQmlFileOfTheShellLoadsWithoutWarnings)
{
    // Every QML file compiled into the app, from its resources.
    QQuickWindow host;
    // A shown window with a real size lets the created items lay out and draw, which can raise
    // warnings that loading alone would not.
    host.resize(400, 800);
    host.show();
    int loaded = 0;
    // What the root view hands the screens that share its models.
    SettingsViewModel settings(&composition->services());
    const QVariantMap handedIn{{QStringLiteral("viewModel"), QVariant::fromValue(&settings)},
                               {QStringLiteral("settings"), QVariant::fromValue(&settings)}};
    // Files that cannot be created without a model, keyed by their path below the resource root,
    // with the names of the properties to fill from handedIn.
    const std::map<QString, QStringList> required{
        {QStringLiteral("Vistrel/Settings/SettingsView.qml"), {QStringLiteral("viewModel")}},
        {QStringLiteral("Vistrel/Settings/RatingDialog.qml"), {QStringLiteral("settings")}},
    };
    QDirIterator files(QStringLiteral(":/Vistrel"), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Drops the leading ":/", so ":/Vistrel/Main.qml" becomes "Vistrel/Main.qml". That form
        // serves the module prefixes, the map above and the qrc address.
        const QString relative = path.mid(2);
        const QStringList toolModules{QStringLiteral("Vistrel/ToolFrame/"), QStringLiteral("Vistrel/Grid/"),
                                      QStringLiteral("Vistrel/Panorama/"), QStringLiteral("Vistrel/Square/"),
                                      QStringLiteral("Vistrel/ShotCard/")};
        if (std::any_of(toolModules.cbegin(), toolModules.cend(),
                        [&](const QString &module) { return relative.startsWith(module); }))
            continue; // the tools' own modules test themselves
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        // A singleton type cannot be created like an ordinary component.
        if (source.readAll().contains("pragma Singleton"))
            continue; // reached through every other file
        SCOPED_TRACE(relative.toStdString());
        QVariantMap properties;
        if (const auto names = required.find(relative); names != required.end()) {
            for (const QString &name : names->second)
                properties.insert(name, handedIn.value(name));
        }
        auto object = create(QUrl(QStringLiteral("qrc:/") + relative), &host, properties);
        EXPECT_NE(object, nullptr);
        // Lets the event loop run briefly, so that warnings from delayed work are raised while the
        // object still exists.
        QTest::qWait(20);
        // Destroyed before the check, so that warnings raised on the way out count against this
        // file as well.
        object.reset();
        QCoreApplication::processEvents();
        ++loaded;
        EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
        // Emptied after each file, so a warning is reported only for the file that caused it.
        capturedWarnings.clear();
    }
    // Without a lower bound the test would pass if the iterator found no files at all.
    EXPECT_GE(loaded, 30); // the shell alone has more
}

TEST_F(QmlScreensTest, EveryEngineSeesTheComposedInstancesAsItsSingletons)
{
    const AppEnvironment &services = composition->environment();
    // The names match the properties of the QML object below, each of which is bound to one
    // singleton.
    const std::pair<const char *, QObject *> expected[] = {
        {"theme", services.themeManager},
        {"haptics", services.haptics},
        {"icons", services.icons},
        {"clock", services.previewClock},
        {"root", services.rootViewModel},
        {"rootState", services.rootViewState},
        {"services", &composition->services()},
        {"titleFonts", services.titleFonts},
    };
    // A second engine on the same graph gets the same instances, not copies of its own.
    QQmlEngine second;
    // The second engine is local to the test, so it is gone before TearDown ends the composition
    // it is attached to.
    composition->attach(second);
    for (QQmlEngine *qml : {engine.get(), &second}) {
        QQmlComponent component(qml);
        component.setData(R"(
            import QtQml
            import Vistrel
            import Vistrel.Home
            import Vistrel.Onboarding
            import Vistrel.Settings
            import Vistrel.Shell
            import Vistrel.Theme
            import Vistrel.Ui
            QtObject {
                property QtObject theme: ThemeManager
                property QtObject haptics: HapticManager
                property QtObject icons: Icons
                property QtObject clock: PreviewClock
                property QtObject root: RootViewModel
                property QtObject rootState: RootViewState
                property QtObject services: AppServices
                property QtObject titleFonts: TitleFonts
            })",
                          QUrl(QStringLiteral("qrc:/SingletonsTest.qml")));
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        for (const auto &[property, instance] : expected) {
            // Checked first because a null instance would equal the null that an unresolved
            // property gives, and the comparison would pass for nothing.
            ASSERT_NE(instance, nullptr) << property;
            EXPECT_EQ(object->property(property).value<QObject *>(), instance) << property;
        }
    }
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QmlScreensTest, TabsSettingsAndAppearanceWorkAsAUserSeesThem)
{
    QQuickWindow host;
    auto window = create(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")), &host);
    ASSERT_NE(window, nullptr);
    auto *appWindow = qobject_cast<QQuickWindow *>(window.get());
    ASSERT_NE(appWindow, nullptr);
    EXPECT_EQ(appWindow->size(), QSize(400, 800));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(appWindow));

    HapticManager &haptics = *composition->environment().haptics;
    ThemeManager &theme = *composition->environment().themeManager;
    // The in-memory preferences start afresh with each test, so this is the first launch they
    // count.
    EXPECT_EQ(composition->environment().preferences.standard->integer("AppLaunchCountKey"), 1);

    QQuickItem *homeTab = find(window.get(), "homeTab");
    QQuickItem *settingsTab = find(window.get(), "settingsTab");
    ASSERT_TRUE(homeTab && settingsTab);
    // The selected tab shows the filled symbol and the other one the outline. After the click
    // further down the two have changed places.
    EXPECT_EQ(lookFor(homeTab, "tabIcon")->property("name").toString(), "house.fill");
    EXPECT_EQ(lookFor(settingsTab, "tabIcon")->property("name").toString(), "gearshape");
    const QStringList cards{"card_panorama", "card_grid", "card_square", "card_shotCard"};
    // Starting at -1 lets the first card stand at 0. Each further card must lie strictly below the
    // one before it, which proves the order on screen.
    qreal lastY = -1;
    for (const QString &name : cards) {
        QQuickItem *card = find(window.get(), name.toLatin1().constData());
        ASSERT_TRUE(card);
        EXPECT_GT(card->y(), lastY) << name.toStdString();
        lastY = card->y();
    }
    // Gives a pending haptic the chance to fire before the list is expected to be empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(haptics.firings().empty()) << "no selection haptic at start";

    click(settingsTab);
    QTest::qWait(20);
    EXPECT_EQ(lookFor(settingsTab, "tabIcon")->property("name").toString(), "gearshape.fill");
    EXPECT_EQ(lookFor(homeTab, "tabIcon")->property("name").toString(), "house");
    EXPECT_EQ(haptics.firings().size(), 1u);

    click(find(window.get(), "appearanceRow"));
    // Opening the screen may take several turns of the event loop, so the test polls with the
    // silent lookup until the view is there.
    QTRY_VERIFY(lookFor(window.get(), "appearanceView"));
    QTRY_VERIFY(!find(window.get(), "tabBar")->isVisible());

    QQuickItem *darkRow = lookFor(window.get(), "appearanceRow_dark");
    ASSERT_TRUE(darkRow);
    {
        // The window dissolves from the light look into the dark one in 0.28 seconds, easing in and out.
        test::ManualAnimationDriver animations;
        // The manual driver is in place before the click, so the fade starts on time that moves
        // only through advance(). When the block ends, animations run by themselves again, which
        // the way back below relies on.
        click(darkRow);
        EXPECT_TRUE(theme.isDark());
        // The mode is stored as JSON text, which is why the quotes are part of the value.
        EXPECT_EQ(composition->environment().preferences.suite->data("vistrel.appearance.mode"), "\"dark\"");
        // QPointer turns null when the item is deleted, so its end can be checked without touching
        // a dangling pointer.
        const QPointer<QQuickItem> fade = appWindow->contentItem()->findChild<QQuickItem *>("appearanceCrossFade");
        ASSERT_TRUE(fade) << "the change cross-fades";
        EXPECT_EQ(fade->size(), appWindow->contentItem()->size());
        EXPECT_EQ(fade->opacity(), 1.0);
        // 140 of 280 ms is the middle, where easing in and out alike passes one half. The
        // tolerance allows for the steps in which the animation advances.
        animations.advance(140);
        EXPECT_NEAR(fade->opacity(), 0.5, 0.15) << "half way";
        // 140 + 160 makes 300 ms, just past the end of the fade.
        animations.advance(160);
        // deleteLater() only posts an event, so the deferred deletions are delivered here before
        // the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(fade) << "gone after 0.28 seconds";
    }

    // Searched inside the appearance view, because other screens have a "backButton" of their own.
    click(find(find(window.get(), "appearanceView"), "backButton"));
    QTRY_VERIFY(find(window.get(), "tabBar")->isVisible());
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QmlScreensTest, OpeningAToolPushesItsScreenWithoutTheTabBarAndReportsTheVisit)
{
    QQuickWindow host;
    auto window = create(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")), &host);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(window.get())));
    // The visit to Home may be reported only after the window has appeared, so the test waits for
    // the first event before it reads any.
    QTRY_VERIFY(!analytics->events.empty());
    EXPECT_EQ(analytics->eventNames().front(), "visit_home");

    click(find(window.get(), "card_shotCard"));
    QTRY_VERIFY(lookFor(window.get(), "shotCardView"));
    QTRY_VERIFY(!find(window.get(), "tabBar")->isVisible());
    const auto names = analytics->eventNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "visit_feature");
    EXPECT_EQ(test::parameterText(analytics->events.back().parameters, AppParameterKey::feature_name), "shotcard");

    // Emptied so that the whole list can be compared afterwards: going back must report Home once
    // and nothing else.
    analytics->events.clear();
    click(find(window.get(), "backButton"));
    QTRY_VERIFY(find(window.get(), "tabBar")->isVisible());
    QTRY_COMPARE(analytics->eventNames(), std::vector<std::string>{"visit_home"});
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QmlScreensTest, ALaterLaunchOpensItsPhotoFromHomeWhereverTheUserIs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString photo = folder.filePath(QStringLiteral("photo.png"));
    // A real image in a temporary folder, since the tool opened later has to load it before
    // hasPhoto turns true.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(photo));

    QQuickWindow host;
    auto window = create(QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")), &host);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(window.get())));
    // Moves to another tab and one screen deeper, so that the request has to bring the user back
    // from there.
    click(find(window.get(), "settingsTab"));
    click(find(window.get(), "appearanceRow"));
    QTRY_VERIFY(lookFor(window.get(), "appearanceView"));

    // "Open with" while the window runs: a photo and no tool asks which tool, on Home.
    LaunchRequests &launches = *composition->environment().launchRequests;
    launches.offer({QString(), QUrl::fromLocalFile(photo)});
    // The entry may exist before it is shown. The null check comes first, so the second lookup is
    // used only when there is an item.
    QTRY_VERIFY(lookFor(window.get(), "choose_square") && lookFor(window.get(), "choose_square")->isVisible());
    // Tab 0 is Home: the request has switched away from the settings tab.
    EXPECT_EQ(composition->environment().rootViewState->selectedTab(), 0);
    click(find(window.get(), "choose_square"));
    QTRY_VERIFY(lookFor(window.get(), "squareView"));
    auto *loader = lookFor(window.get(), "squareView")->property("loader").value<QObject *>();
    ASSERT_NE(loader, nullptr);
    // Loading the photo gets up to 10 seconds, more than the usual wait of these macros.
    QTRY_VERIFY_WITH_TIMEOUT(loader->property("hasPhoto").toBool(), 10000);

    // A tool named too: its screen replaces the one on top, with the photo.
    launches.offer({QStringLiteral("grid"), QUrl::fromLocalFile(photo)});
    QTRY_VERIFY(lookFor(window.get(), "gridView"));
    // The square view must be gone, not merely covered by the grid. find() would record a failure
    // for the very absence that is wanted here.
    EXPECT_EQ(lookFor(window.get(), "squareView"), nullptr);
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

// The review wait is short here and the window counts as active.
class RatingPromptTest : public QmlScreensTest {
protected:
    void SetUp() override
    {
        // Builds its own dependencies and does not call the base SetUp, which would compose an app
        // without these changes first.
        AppDependencies dependencies = afterOnboarding();
        dependencies.reviewDelayMs = 10;
        dependencies.hasActiveWindow = [] { return true; };
        setUpWith(std::move(dependencies));
    }
};

TEST_F(RatingPromptTest, ARatingPromptOverTheWorkLetsEveryClickThroughToWhatItWasMeantFor)
{
    QQuickWindow host;
    auto window = openMainWindow(host);
    ASSERT_NE(window, nullptr);
    auto *appWindow = qobject_cast<QQuickWindow *>(window.get());
    QObject *model = composition->environment().rootViewModel;
    // Searched among the QObject children, since find() walks only the visual tree of items.
    QObject *dialog = window->findChild<QObject *>(QStringLiteral("ratingDialog"));
    ASSERT_TRUE(model && dialog);
    EXPECT_FALSE(dialog->property("opened").toBool());
    // Remembered before the prompt opens, to show below that it does not take the keyboard focus.
    QQuickItem *focusBefore = appWindow->activeFocusItem();
    // Called by name, as only a QObject pointer is held here. The two arguments have to match the
    // method's parameter types exactly.
    QMetaObject::invokeMethod(model, "requestReviewIfAppropriate", Q_ARG(QString, "square"), Q_ARG(QString, "save"));
    QTRY_VERIFY(dialog->property("opened").toBool());
    // The version is already stored when the prompt opens, before the user has answered anything.
    EXPECT_EQ(composition->environment().preferences.standard->text("LastRatedVersionKey"),
              composition->environment().version.toStdString());
    EXPECT_TRUE(lookFor(window.get(), "ratingPrompt_text"));
    EXPECT_EQ(lookFor(window.get(), "ratingPrompt_text")->property("text").toString(),
              QStringLiteral("Click a star to rate it."));
    EXPECT_EQ(appWindow->activeFocusItem(), focusBefore) << "the keyboard stays where it was";

    // A click meant for the tab bar reaches it, and the prompt stays for its own buttons.
    QQuickItem *settingsTab = find(window.get(), "settingsTab");
    // A real mouse event at the centre of the tab, unlike click(). It goes through the window's
    // own delivery, so a prompt that covered the tab bar or swallowed clicks would be noticed.
    QTest::mouseClick(appWindow, Qt::LeftButton, {},
                      settingsTab->mapToScene(QPointF(settingsTab->width() / 2, settingsTab->height() / 2)).toPoint());
    EXPECT_EQ(composition->environment().rootViewState->selectedTab(), 1);
    EXPECT_TRUE(dialog->property("opened").toBool());
    QQuickItem *notNow = find(window.get(), "notNowButton");
    QTest::mouseClick(appWindow, Qt::LeftButton, {},
                      notNow->mapToScene(QPointF(notNow->width() / 2, notNow->height() / 2)).toPoint());
    // visible stays true during a closing transition, so this waits until the prompt has really
    // left the screen.
    QTRY_VERIFY(!dialog->property("visible").toBool());
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

// Home on a clock the test drives.
class HomeScreenTest : public QmlScreensTest {
protected:
    void SetUp() override
    {
        AppDependencies dependencies = afterOnboarding();
        // Handed over before the app is composed, so that its waits run on this clock from the
        // start.
        dependencies.waits = clock.waits();
        setUpWith(std::move(dependencies));
    }

    // As a member of the derived fixture it is destroyed before the base members, so the
    // composition has to be ended in TearDown, which runs earlier.
    test::ManualClock clock; // outlives the composition, which TearDown ends
};

TEST_F(HomeScreenTest, ThePanoramaPreviewTurnsAPageEvery2500MsAndWrapsAround)
{
    QQuickWindow host;
    auto window = openMainWindow(host);
    ASSERT_NE(window, nullptr);
    QQuickItem *page = find(window.get(), "panoramaPreview");
    ASSERT_TRUE(page);
    // The preview around the page area holds the two properties read below, the side length and
    // the page index.
    QQuickItem *preview = page->parentItem();
    QQuickItem *pages = lookFor(page, "panoramaPages");
    ASSERT_TRUE(pages);
    const double side = preview->property("side").toDouble();
    // The preview has three pages and starts at page 0: it turns to 1 and 2, wraps to 0, and the
    // last step shows that it keeps going.
    for (const int expected : {1, 2, 0, 1}) {
        SCOPED_TRACE(expected);
        const int before = preview->property("panoramaPageIndex").toInt();
        test::ManualAnimationDriver animations;
        // One millisecond short of the interval nothing may change; the single one that follows
        // completes 2500 and turns the page.
        clock.advance(2499);
        EXPECT_EQ(preview->property("panoramaPageIndex").toInt(), before);
        clock.advance(1);
        EXPECT_EQ(preview->property("panoramaPageIndex").toInt(), expected);
        // The pages slide there in 0.45 seconds, easing in and out.
        animations.advance(225);
        // Half way through 450 ms the pages are midway between both positions: -side / 2 from page
        // 0 to 1, and -side when wrapping from 2 to 0. A fifth of the side is allowed as
        // tolerance.
        EXPECT_NEAR(pages->x(), -side * (before + expected) / 2, side * 0.2);
        // 225 + 260 makes 485 ms, past the end of the slide, so the position has to be exact now.
        animations.advance(260);
        EXPECT_NEAR(pages->x(), -side * expected, 0.01);
    }
    EXPECT_EQ(clock.running(), 1) << "one clock for the whole screen";
}

TEST_F(HomeScreenTest, ThePreviewsHaveRoundCornersAndTheShotCardSampleItsStrip)
{
    QQuickWindow host;
    auto window = openMainWindow(host);
    ASSERT_NE(window, nullptr);
    auto *appWindow = qobject_cast<QQuickWindow *>(window.get());
    const QImage shot = appWindow->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // The grabbed image counts device pixels and items count logical ones. At a ratio of 2 the
    // point (10, 10) is read at (20, 20).
    const qreal dpr = shot.devicePixelRatio();
    const auto pixel = [&](QPointF at) { return shot.pixelColor((at * dpr).toPoint()); };
    // The differences of the three channels added up, from 0 for equal colours to 765 between
    // black and white.
    const auto distance = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    for (const char *name : {"card_grid", "card_square", "card_shotCard"}) {
        SCOPED_TRACE(name);
        QQuickItem *frame = lookFor(find(window.get(), name), "previewFrame");
        ASSERT_TRUE(frame);
        // Half a unit in from the edge is the outermost part of the corner, which rounding cuts
        // away. The card's colour is taken 3 units to the left of the frame, and the picture's at
        // (10, 10), inside the rounding.
        const QPointF corner = frame->mapToScene(QPointF(0.5, 0.5));
        const QColor card = pixel(frame->mapToScene(QPointF(-3, 0.5)));
        const QColor picture = pixel(frame->mapToScene(QPointF(10, 10)));
        // Without a clear contrast the corner checks would also pass for square corners, so the
        // test stops here.
        ASSERT_GT(distance(picture, card), 40) << "the picture differs from the card";
        // The corner shows the card, not the picture: rounded at 8.
        EXPECT_LT(distance(pixel(corner), card), 30);
        // The opposite corner is compared with the card right beside it, since the card need not
        // have the same colour everywhere.
        EXPECT_LT(distance(pixel(frame->mapToScene(QPointF(frame->width() - 0.5, frame->height() - 0.5))),
                           pixel(frame->mapToScene(QPointF(frame->width() + 3, frame->height() - 0.5)))),
                  30);
    }

    // The ShotCard sample: its row inset by 5 % of the side, 12 % of the strip between the lines,
    // every text in the system face.
    QQuickItem *strip = find(window.get(), "shotCardPreviewStrip");
    QQuickItem *lines = find(window.get(), "shotCardPreviewLines");
    QQuickItem *row = find(window.get(), "shotCardPreviewRow");
    ASSERT_TRUE(strip && lines && row);
    // The strip is as wide as the preview, so its width serves as the side. For a side of 100 the
    // strip is 18 high, the lines are 2.16 apart, and the row lies between 5 and 95.
    const double side = strip->width();
    EXPECT_DOUBLE_EQ(strip->height(), side * 0.18);
    EXPECT_DOUBLE_EQ(lines->property("spacing").toDouble(), strip->height() * 0.12);
    EXPECT_LE(row->width(), side * 0.9 + 0.01);
    // Mapped into the strip's coordinates, because the row's own position is relative to its
    // parent.
    const QRectF rowInStrip = row->mapRectToItem(strip, QRectF(0, 0, row->width(), row->height()));
    // (Centred items stand on whole pixels.)
    EXPECT_GE(rowInStrip.left(), side * 0.05 - 0.5);
    EXPECT_LE(rowInStrip.right(), side * 0.95 + 0.5);
    for (const char *text : {"shotCardPreviewCamera", "shotCardPreviewHandle"}) {
        const QFont font = find(window.get(), text)->property("font").value<QFont>();
        EXPECT_EQ(font.family(), QStringLiteral("Inter")) << text;
    }
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QmlScreensTest, SettingsShowsItsTitleInlineInItsBar)
{
    QQuickWindow host;
    auto window = openMainWindow(host);
    ASSERT_NE(window, nullptr);
    click(find(window.get(), "settingsTab"));
    QTRY_VERIFY(lookFor(window.get(), "settingsHeader"));
    QQuickItem *header = find(window.get(), "settingsHeader");
    EXPECT_EQ(header->property("title").toString(), QStringLiteral("Settings"));
    // The header does contain the button, so the test asks whether it is visible and not whether
    // it is missing.
    EXPECT_FALSE(lookFor(header, "backButton")->isVisible()) << "a tab has no way back";
    QQuickItem *title = lookFor(header, "screenTitle");
    ASSERT_TRUE(title);
    // Compared with the font object the app itself provides, so the test holds whichever family or
    // size that one chooses.
    EXPECT_EQ(title->property("font").value<QFont>(), composition->environment().titleFonts->inlineTitle());
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace vistrel
