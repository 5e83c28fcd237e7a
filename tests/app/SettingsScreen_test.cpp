// The Settings tab offscreen, as a user reaches it: its rows, the visits it reports, the
// companion card against a temporary XDG data folder, and the feature-request board.
#include "app/AppComposition.h"
#include "app/settings/FeatureRequestViewModel.h"
#include "app/shell/SettingsLinks.h"
#include "app/theme/ThemeManager.h"
#include "services/info/InfoDictionary.h"
#include "services/links/MimeAssociations.h"
#include "services/share/NativeShareSheet.h"
#include "support/RecordingAnalytics.h"
#include "support/QtTryInGTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vistrel {
namespace {

// At namespace scope because a Qt message handler is a plain function and cannot carry a fixture
// pointer.
QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

// Records warnings and critical messages, then passes every message on, so the normal output is
// kept while TearDown can fail the test on what was recorded.
void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        capturedWarnings.append(message);
    // Null until SetUp has stored the handler it replaced.
    if (previousHandler)
        previousHandler(type, context, message);
}

// Fixed values under the reserved .test domain, so the expected addresses do not depend on those
// compiled in.
const SettingsLinks links{QUrl(QStringLiteral("https://vistrel.test/")),
                          QUrl(QStringLiteral("https://vistrel.test/review?action=write-review")),
                          QUrl(QStringLiteral("https://lumet.test/store?ct=vistrel")), QStringLiteral("Pune")};

// Loads the real Main.qml over in-memory dependencies and replaces what the tests observe or
// steer: the links, the opening of pages and the lookup of scheme handlers. Tests find items by
// objectName, emit their signals and read their properties.
class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list outlives each fixture, so warnings from an earlier test are dropped before the
        // handler goes in. The handler is installed before anything is composed, so loading
        // problems are caught as well.
        capturedWarnings.clear();
        previousHandler = qInstallMessageHandler(captureWarnings);

        AppDependencies dependencies = inMemoryDependencies();
        // Every introduction page seen: the tabs are not under its cover.
        dependencies.preferences.suite->setData("vistrel.onboarding.completedSteps",
                                                R"(["welcome","panorama","grid","square","shotCard"])");
        dependencies.buildNumber = QStringLiteral("45");
        dependencies.settingsLinks = links;
        // Takes the place of the browser: it records the address and returns whether the page
        // opened. The flag is read on each call, so a test can switch it between two clicks.
        dependencies.openLink = [this](const QUrl &url) {
            if (!browserInstalled)
                return false;
            opened << url;
            return true;
        };
        const QString data = xdg.path() + QStringLiteral("/data");
        // Builds a new MimeAssociations for every question, so a desktop file written or removed
        // during a test counts the next time the screen asks. The paths are captured by value.
        dependencies.handlesScheme = [config = xdg.path() + QStringLiteral("/config"), data](const QString &scheme) {
            return MimeAssociations({config}, {data}).handlesScheme(scheme);
        };
        composition = composeApp(std::move(dependencies));
        engine = std::make_unique<QQmlEngine>();
        composition->attach(*engine);
        // Collects QML warnings from the engine's own signal. One that also reaches the message
        // handler is listed twice, which does no harm because TearDown only asks whether the list
        // is empty.
        QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) {
            for (const auto &warning : warnings)
                capturedWarnings.append(warning.toString());
        });

        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")));
        // The cast gives null when the component fails to load or its root is not a window. The
        // assertion below then prints the component's errors and keeps the test body from running.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        // The window goes before the engine that created it, and the engine before the composition
        // attached to it. The message handler is removed after all three, so warnings raised while
        // closing fail the test too.
        window.reset();
        engine.reset();
        composition.reset();
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(QLatin1Char('\n')).toStdString();
    }

    // Searches the visual tree, where repeated and pushed items live, then the object tree, where
    // a popup's items live.
    static QQuickItem *findItem(QObject *root, const QString &name)
    {
        // Depth first, starting with the item itself, and the first match wins. It is a
        // std::function because the lambda calls itself.
        std::function<QQuickItem *(QQuickItem *)> visual = [&](QQuickItem *item) -> QQuickItem * {
            if (item->objectName() == name)
                return item;
            for (QQuickItem *child : item->childItems()) {
                if (QQuickItem *found = visual(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem *found = nullptr;
        if (auto *asWindow = qobject_cast<QQuickWindow *>(root))
            found = visual(asWindow->contentItem());
        else if (auto *asItem = qobject_cast<QQuickItem *>(root))
            found = visual(asItem);
        // A root that is neither a window nor an item, as a popup may be, skips the visual search
        // and is searched only here. findChild looks at descendants, not at the root itself.
        return found ? found : root->findChild<QQuickItem *>(name);
    }
    // A missing name is recorded as a failure and null is returned. Use lookFor for something that
    // may not exist yet.
    QQuickItem *item(const char *name) const { return inside(window.get(), name); }
    // For objects that need not be items, such as the dialog and the share sheet; it searches the
    // object tree alone.
    QObject *object(const char *name) const
    {
        QObject *found = window->findChild<QObject *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QQuickItem *lookFor(const char *name) const { return findItem(window.get(), QLatin1String(name)); }
    // The named item inside another (a row of the board, a sheet's button).
    static QQuickItem *inside(QObject *parent, const char *name)
    {
        // A null parent counts as not found, so a failed outer lookup ends in a failure that names
        // the inner item too.
        QQuickItem *found = parent ? findItem(parent, QLatin1String(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Emits the signal directly, without a mouse event. It therefore works on disabled or hidden
    // buttons as well, and tests must check isEnabled or isVisible themselves where that matters.
    static void click(QObject *button) { QMetaObject::invokeMethod(button, "clicked"); }
    void openSettingsTab()
    {
        click(item("settingsTab"));
        QTRY_VERIFY(item("settingsView")->property("onScreen").toBool());
    }
    void back()
    {
        QQuickItem *stack = item("settingsStack");
        // Searches the stack's current screen, so the button pressed is the one of the screen on
        // top.
        click(inside(stack->property("currentItem").value<QQuickItem *>(), "backButton"));
        // Expects the root screen after a single step back, so it suits screens pushed directly
        // from the settings list.
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QTRY_VERIFY(item("settingsView")->property("onScreen").toBool());
    }
    // Pushes a sub-screen from its row and waits until it is on screen.
    QQuickItem *push(const char *row, const char *screen)
    {
        click(item(row));
        QQuickItem *pushed = nullptr;
        // On failure QTRY_VERIFY leaves its function without a value, which a function returning a
        // pointer does not allow, hence the void lambda. The lookup is repeated on each try
        // because the screen may appear only after the click.
        [&] { QTRY_VERIFY((pushed = lookFor(screen)) && pushed->property("onScreen").toBool()); }();
        EXPECT_NE(pushed, nullptr) << screen;
        return pushed;
    }
    // Gives an empty name when nothing was recorded, since back() on an empty vector is undefined.
    std::string lastVisit() const { return analytics->events.empty() ? "" : analytics->events.back().name; }
    std::string lastPrevious() const
    {
        return analytics->events.empty()
                   ? ""
                   : test::parameterText(analytics->events.back().parameters, AppParameterKey::previous);
    }
    // Desktop entries live in the "applications" folder of an XDG data folder, here the temporary
    // one given to MimeAssociations.
    QString companionHandler() const { return xdg.path() + QStringLiteral("/data/applications/lumet.desktop"); }

    test::ScopedRecordingAnalytics analytics;
    QTemporaryDir xdg;
    QList<QUrl> opened;
    bool browserInstalled = true;
    // Members are destroyed in reverse order, so the window, engine and composition would also go
    // in the order TearDown uses.
    std::unique_ptr<AppComposition> composition;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(SettingsScreenTest, TheAppearanceRowFollowsTheModeAndEveryAppearanceIsAVisit)
{
    ThemeManager &theme = *composition->environment().themeManager;
    theme.setAppearance(AppearanceMode::dark, false);
    // Drops what was logged while the window loaded, so the exact list can be compared after the
    // tab opens.
    analytics->events.clear();
    openSettingsTab();
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"visit_settings"});
    EXPECT_EQ(inside(item("appearanceRow"), "trailingTitle")->property("text").toString(), QStringLiteral("Dark"));
    EXPECT_EQ(item("versionLine")->property("text").toString(), QStringLiteral("Version %1 (45)").arg(VISTREL_VERSION));
    EXPECT_EQ(item("makerCity")->property("text").toString(), QStringLiteral("IN PUNE"));

    // The board and back: "feedback", then "settings" again with "previous" = "feedback".
    push("featureRequestRow", "featureRequestView");
    EXPECT_FALSE(item("tabBar")->isVisible());
    EXPECT_EQ(lastVisit(), "visit_feedback");
    EXPECT_EQ(lastPrevious(), "settings");
    back();
    // Waited for because back() only waits for the stack and the settings view, not for the tab
    // bar.
    QTRY_VERIFY(item("tabBar")->isVisible());
    EXPECT_EQ(lastVisit(), "visit_settings");
    EXPECT_EQ(lastPrevious(), "feedback");

    // Appearance and back: the row reads the new mode at once.
    click(item("appearanceRow"));
    QTRY_VERIFY(lookFor("appearanceView"));
    EXPECT_FALSE(item("tabBar")->isVisible());
    click(item("appearanceRow_light"));
    back();
    EXPECT_EQ(inside(item("appearanceRow"), "trailingTitle")->property("text").toString(), QStringLiteral("Light"));
    EXPECT_EQ(lastVisit(), "visit_settings");

    // Leaving the tab and coming back is one more visit each time.
    const size_t before = analytics->events.size();
    click(item("homeTab"));
    openSettingsTab();
    // One visit for home and one for settings. The assertion also guards the index below, which
    // would be out of range if nothing was added.
    ASSERT_EQ(analytics->events.size(), before + 2);
    EXPECT_EQ(analytics->events[before].name, "visit_home");
    EXPECT_EQ(lastVisit(), "visit_settings");
    EXPECT_EQ(lastPrevious(), "home");
}

TEST_F(SettingsScreenTest, WriteAReviewAndTheRatingDialogOpenTheReviewAddress)
{
    openSettingsTab();
    click(item("reviewRow"));
    EXPECT_EQ(opened, QList<QUrl>{links.reviewPage});

    QObject *dialog = object("ratingDialog");
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    dialog->setProperty("rating", 4);
    QObject *submit = nullptr;
    // The button is found by its caption, so renaming "Submit" in the dialog means changing this
    // line.
    for (QQuickItem *candidate : dialog->findChildren<QQuickItem *>()) {
        if (candidate->property("text").toString() == QStringLiteral("Submit"))
            submit = candidate;
    }
    ASSERT_NE(submit, nullptr);
    click(submit);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(opened, (QList<QUrl>{links.reviewPage, links.reviewPage}));
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

TEST_F(SettingsScreenTest, APageNoBrowserOpensIsSaidInAToast)
{
    browserInstalled = false;
    openSettingsTab();
    QQuickItem *toast = lookFor("openFailureToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->property("message").toString().isEmpty());
    click(item("reviewRow"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(toast->property("message").toString(),
              QStringLiteral("No web browser is installed to open vistrel.test."));

    browserInstalled = true;
    click(item("reviewRow"));
    // Holds a single address, because the failed attempt returned before recording anything.
    EXPECT_EQ(opened, QList<QUrl>{links.reviewPage});
    EXPECT_TRUE(toast->property("message").toString().isEmpty()) << "a page that opened clears the failure";
}

TEST_F(SettingsScreenTest, ShareVistrelHandsOnTheProgramsAddress)
{
    openSettingsTab();
    QObject *sheet = object("shareSheet");
    click(item("shareRow"));
    QTRY_VERIFY(sheet->property("opened").toBool());
    QObject *model = sheet->property("model").value<QObject *>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->property("items").value<QList<QUrl>>(), QList<QUrl>{links.programPage});
    EXPECT_FALSE(model->property("holdsFiles").toBool());
    // Handed on with its message, and shown as a preview titled Vistrel with the app's icon.
    EXPECT_EQ(model->property("message").toString(), QStringLiteral("Share"));
    EXPECT_EQ(sheet->property("previewTitle").toString(), QStringLiteral("Vistrel"));
    EXPECT_FALSE(sheet->property("previewIcon").toUrl().isEmpty());
    // Cuts "qrc" from the address, since QImage reads resources by a path that starts with a
    // colon: "qrc:/a.png" becomes ":/a.png".
    QImage icon(sheet->property("previewIcon").toUrl().toString().mid(3));
    EXPECT_FALSE(icon.isNull()) << "the preview's icon is not a picture";
    // Plain text and the address list hold the address alone; rich text the message and the titled
    // link; a browser's link format the address and its title.
    std::unique_ptr<QMimeData> copied(qobject_cast<NativeShareSheet *>(model)->fileMimeData());
    EXPECT_EQ(copied->text(), links.programPage.toString());
    EXPECT_EQ(copied->urls(), QList<QUrl>{links.programPage});
    EXPECT_EQ(copied->html(), QStringLiteral("Share <a href=\"https://vistrel.test/\">Vistrel</a>"));
    const QByteArray mozUrl = copied->data(QStringLiteral("text/x-moz-url"));
    // The format is UTF-16, two bytes for each unit here, so the byte count is halved. The 21
    // characters of the address, a newline and the 7 of the title make 29 units, or 58 bytes.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(mozUrl.constData()), mozUrl.size() / 2),
              QStringLiteral("https://vistrel.test/\nVistrel"));
    EXPECT_FALSE(inside(sheet, "showInFolderButton")->isVisible()) << "an address is not in a folder";

    // Emptied first, so text left from before cannot make the copy check pass.
    QGuiApplication::clipboard()->clear();
    click(inside(sheet, "copyButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), links.programPage.toString());
    QTRY_VERIFY(!sheet->property("visible").toBool());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SettingsScreenTest, TheCompanionCardFollowsTheDesktopOnEveryAppearanceAndAlwaysOpensTheStore)
{
    openSettingsTab();
    QQuickItem *badge = item("specialOfferBadge");
    QQuickItem *discount = item("discountLine");
    // The temporary data folder starts empty, so no program handles the companion's scheme and the
    // offer shows.
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(discount->isVisible());

    // Installed while the screen shows: seen on its next appearance.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(companionHandler()).path()));
    QFile handler(companionHandler());
    ASSERT_TRUE(handler.open(QIODevice::WriteOnly));
    // The x-scheme-handler entry in MimeType is what declares this program as a handler of the
    // scheme.
    handler.write(
        "[Desktop Entry]\nType=Application\nName=Lumet\nExec=lumet %u\nMimeType=x-scheme-handler/didozuvi;\n");
    // Closing writes out buffered data, so the lookup reads the complete file.
    handler.close();
    // Writing the file changes nothing by itself; the card is brought up to date when the settings
    // view appears again.
    EXPECT_TRUE(badge->isVisible());
    click(item("homeTab"));
    openSettingsTab();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(discount->isVisible());

    analytics->events.clear();
    click(item("companionRow"));
    EXPECT_EQ(analytics->eventNames(), std::vector<std::string>{"visit_promotion"});
    EXPECT_EQ(opened, QList<QUrl>{links.companionStorePage}) << "the store page opens even when installed";

    // Removed: the offer is back after the appearance screen is closed.
    ASSERT_TRUE(QFile::remove(companionHandler()));
    click(item("appearanceRow"));
    QTRY_VERIFY(lookFor("appearanceView"));
    // Returning from a sub-screen refreshes the card just as the change of tab did above.
    back();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(discount->isVisible());
}

TEST_F(SettingsScreenTest, TheBoardTakesAProposalCountsOneVoteAndRefusesTooLongTexts)
{
    openSettingsTab();
    QQuickItem *board = push("featureRequestRow", "featureRequestView");
    ASSERT_NE(board, nullptr);
    auto *model = board->property("viewModel").value<FeatureRequestViewModel *>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(inside(board, "localBoardNote")->isVisible()) << "no board server is configured";
    EXPECT_TRUE(inside(board, "emptyBoard")->isVisible());

    QQuickItem *title = inside(board, "titleField");
    QQuickItem *description = inside(board, "descriptionField");
    QQuickItem *propose = inside(board, "proposeButton");
    EXPECT_FALSE(propose->isEnabled()) << "no title yet";
    title->setProperty("text", QStringLiteral("Gaps between grid tiles"));
    description->setProperty("text", QStringLiteral("A thin white line between the tiles."));
    ASSERT_TRUE(propose->isEnabled());
    click(propose);
    // Uses findItem because inside() would record a failure on each try made before the row
    // exists.
    QTRY_VERIFY(findItem(board, QStringLiteral("request_0")));
    EXPECT_TRUE(title->property("text").toString().isEmpty()) << "the form is cleared";
    EXPECT_FALSE(inside(board, "emptyBoard")->isVisible());
    QQuickItem *row = inside(board, "request_0");
    EXPECT_EQ(row->property("title").toString(), QStringLiteral("Gaps between grid tiles"));
    EXPECT_EQ(inside(row, "voteCount")->property("text").toString(), QStringLiteral("0"));

    click(inside(row, "voteButton"));
    // The row is looked up again instead of reusing `row`, so the check does not rely on the old
    // item surviving the update.
    QTRY_COMPARE(inside(inside(board, "request_0"), "voteCount")->property("text").toString(), QStringLiteral("1"));
    EXPECT_TRUE(model->message().isEmpty());
    click(inside(inside(board, "request_0"), "voteButton"));
    EXPECT_EQ(model->message(), QStringLiteral("You have already voted for this request."));
    QTRY_VERIFY(inside(board, "toast")->isVisible());
    EXPECT_EQ(inside(inside(board, "request_0"), "voteCount")->property("text").toString(), QStringLiteral("1"))
        << "the second vote is not counted";

    // Past the limit: the form says so and will not propose; the model refuses it too.
    title->setProperty("text", QString(81, QLatin1Char('t')));
    EXPECT_EQ(inside(board, "proposalProblem")->property("text").toString(),
              QStringLiteral("The title is too long: at most 80 characters."));
    EXPECT_FALSE(propose->isEnabled());
    // A valid title removes the first problem, so the message checked next comes from the
    // description, at 501 characters one over its limit.
    title->setProperty("text", QStringLiteral("Short"));
    description->setProperty("text", QString(501, QLatin1Char('d')));
    EXPECT_EQ(inside(board, "proposalProblem")->property("text").toString(),
              QStringLiteral("The description is too long: at most 500 characters."));
    EXPECT_FALSE(propose->isEnabled());
    // Calls the model directly, past the disabled button, to show that the limit does not depend
    // on the form. The row count below stays at the one earlier proposal.
    EXPECT_FALSE(model->propose(QString(81, QLatin1Char('t')), QString()));
    EXPECT_EQ(model->message(), QStringLiteral("The title is too long: at most 80 characters."));
    EXPECT_EQ(model->rowCount(), 1);
}

TEST(SettingsLinksTest, OnlyWebAddressesBecomeLinks)
{
    const struct {
        const char *value;
        bool kept;
    } cases[] = {
        {"https://vistrel.app/", true}, {"http://vistrel.app/review", true}, {"", false},
        {"javascript:alert(1)", false}, {"file:///etc/passwd", false},       {"https://", false},
        {"not an address", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // The value is pasted into the JSON without escaping, so a new case must not contain
        // quotes or backslashes.
        const QByteArray json = QByteArrayLiteral("{\"VistrelReviewPage\": \"") + c.value +
                                QByteArrayLiteral("\", \"VistrelMakerCity\": \"Pune\"}");
        const SettingsLinks parsed = SettingsLinks::fromInfo(InfoDictionary::fromJson(json));
        EXPECT_EQ(parsed.reviewPage.isEmpty(), !c.kept);
        if (c.kept) {
            EXPECT_EQ(parsed.reviewPage.toString(), QString::fromLatin1(c.value));
        }
        // Checked for every case, so a refused address must not cost the other fields their
        // values.
        EXPECT_EQ(parsed.makerCity, QStringLiteral("Pune"));
    }
    // The values compiled in are usable addresses.
    const SettingsLinks compiled = SettingsLinks::fromInfo(InfoDictionary::main());
    // Since fromInfo empties an address it refuses, a non-empty one here was both present and
    // accepted.
    EXPECT_FALSE(compiled.programPage.isEmpty());
    EXPECT_FALSE(compiled.reviewPage.isEmpty());
    EXPECT_FALSE(compiled.companionStorePage.isEmpty());
    EXPECT_FALSE(compiled.makerCity.isEmpty());
}

} // namespace
} // namespace vistrel
