// Every screen a user reaches, at the window's 400 x 800, in the pseudo-translation (every text
// about 40 % longer, with accented letters): no text cut without an ellipsis, none running out of
// its box or the window, none over another.
#include "app/AppComposition.h"
#include "app/shell/AppEnvironment.h"
#include "app/shell/LaunchRequests.h"
#include "services/theme/DesktopAppearance.h"
#include "support/QtTryInGTest.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vistrel {
namespace {

// Opens the app's window with the pseudo-translation installed, goes from screen to screen by
// object names, and measures the texts on each. A TextRoom measures in its constructor: it walks
// the visual tree, notes texts that are cut or spill, then compares those wholly in view in pairs.
// The fixture installs the translator before open builds the app, because texts are translated as
// they are made. expectRoom waits until the layout repeats itself before making a TextRoom, so
// nothing is measured in mid-flight. A separate test runs TextRoom on a small scene whose problems
// are known beforehand.
QRectF sceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

bool isScroller(const QQuickItem *item) { return item->inherits("QQuickFlickable"); }

// Where a text's letters are drawn: its content, placed in its box as it is aligned.
QRectF paintedRect(const QQuickItem *text)
{
    const qreal width = text->property("contentWidth").toReal();
    const qreal height = text->property("contentHeight").toReal();
    const int horizontal = text->property("effectiveHorizontalAlignment").toInt();
    const int vertical = text->property("verticalAlignment").toInt();
    // The alignment is a flag, tested bit by bit. Content 60 wide in a box of 100 starts at 40
    // aligned right, 20 centred and 0 otherwise; content 100 wide centred in 40 starts at -30 and
    // spills on both sides.
    const qreal x = horizontal & Qt::AlignRight     ? text->width() - width
                    : horizontal & Qt::AlignHCenter ? (text->width() - width) / 2
                                                    : 0;
    const qreal y = vertical & Qt::AlignBottom    ? text->height() - height
                    : vertical & Qt::AlignVCenter ? (text->height() - height) / 2
                                                  : 0;
    return text->mapRectToScene(QRectF(x, y, width, height));
}

// Climbs to the root because opacity() is the item's own value: a text at 1.0 inside a faded-out
// page is not seen. Each level is tested alone, not the product of all.
bool isShown(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() < 0.01)
            return false;
    }
    return true;
}

// One text that lies wholly in view, kept for the comparison in pairs; painted is in scene
// coordinates, so texts from different parents compare directly.
struct ShownText {
    QRectF painted;
    QString text;
    bool overScreen; // in a popup
};

bool inPopup(const QQuickItem *item)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at->inherits("QQuickOverlay"))
            return true;
    }
    return false;
}

// What is wrong with the texts on screen, one line each.
class TextRoom {
public:
    explicit TextRoom(QQuickWindow &window)
        : m_window(QRectF(QPointF(), window.size()))
    {
        collect(window.contentItem());
        for (qsizetype i = 0; i < m_texts.size(); ++i) {
            for (qsizetype j = i + 1; j < m_texts.size(); ++j) {
                // A popup (a dialog, a sheet) lies over the screen and covers what it is over.
                if (m_texts[i].overScreen != m_texts[j].overScreen)
                    continue;
                const QRectF both = m_texts[i].painted.intersected(m_texts[j].painted);
                // An overlap counts only when it is more than one pixel both ways, so lines that
                // touch or share half a pixel of rounding pass.
                if (both.width() > 1 && both.height() > 1)
                    m_problems << QStringLiteral("\"%1\" is over \"%2\"").arg(m_texts[i].text, m_texts[j].text);
            }
        }
    }

    const QStringList &problems() const { return m_problems; }
    qsizetype textCount() const { return m_texts.size(); }

private:
    void collect(const QQuickItem *item)
    {
        if (!isShown(item))
            return;
        if (item->inherits("QQuickText"))
            look(item);
        for (const QQuickItem *child : item->childItems())
            collect(child);
    }

    void look(const QQuickItem *text)
    {
        const QString shown = text->property("text").toString();
        if (shown.trimmed().isEmpty())
            return;
        // A text that elides shows the reader that it was shortened, so the first two checks below
        // pass it over. The frame check still holds for it, because a frame can cut the ellipsis
        // itself.
        const bool elides = text->property("elide").toInt() != Qt::ElideNone;
        const QRectF painted = paintedRect(text);
        // What can be seen of it: the window, cut by every clipping item above it. Inside a
        // scroller a text partly out of view is scrolled, not cut.
        QRectF view = m_window;
        bool scrolled = false;
        for (const QQuickItem *at = text->parentItem(); at; at = at->parentItem()) {
            // A Flickable bounds the view even when its clip is off, which is the default; one of
            // them anywhere above is enough to set scrolled.
            if (at->clip() || isScroller(at)) {
                view = view.intersected(sceneRect(at));
                scrolled = scrolled || isScroller(at);
            }
        }
        if (!view.intersects(painted))
            return; // scrolled away
        // The parent is not null: collect starts at the window's content item, which is no Text,
        // and comes to each text through its parent.
        const QString where = QStringLiteral("\"%1\" (%2)").arg(shown, text->parentItem()->metaObject()->className());
        if (text->property("truncated").toBool() && !elides)
            m_problems << where + QStringLiteral(" is cut without an ellipsis");
        // One pixel is allowed for rounding: 40.6 in a box of 40 passes, 41.5 does not. A text
        // without a set size gets its box from its content and passes.
        if (!elides && (text->property("contentWidth").toReal() > text->width() + 1 ||
                        text->property("contentHeight").toReal() > text->height() + 1))
            m_problems << where + QStringLiteral(" runs out of its box (%1 x %2 in %3 x %4)")
                                      .arg(text->property("contentWidth").toReal())
                                      .arg(text->property("contentHeight").toReal())
                                      .arg(text->width())
                                      .arg(text->height());
        if (!scrolled && !view.adjusted(-1, -1, 1, 1).contains(painted))
            m_problems << where + QStringLiteral(" is cut by the window or its frame");
        // A text partly scrolled out stays out of the comparison: its hidden part may lie under a
        // bar outside the scroller without being drawn there.
        if (view.adjusted(-1, -1, 1, 1).contains(painted))
            m_texts.append({painted, shown, inPopup(text)});
    }

    QRectF m_window;
    QList<ShownText> m_texts;
    QStringList m_problems;
};

class RoomForLongerWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed load ends SetUp, and googletest then skips the test's body, so no screen is
        // measured in the plain words.
        ASSERT_TRUE(m_pseudo.load(QStringLiteral(":/i18n/vistrel_en_XA.qm")));
        QCoreApplication::installTranslator(&m_pseudo);
    }
    void TearDown() override
    {
        // The reverse of the order in open: the window's QML objects go while the engine and the
        // composition they use still exist.
        m_window.reset();
        m_engine.reset();
        m_composition.reset();
        QCoreApplication::removeTranslator(&m_pseudo);
    }

    // The app's window as it opens, on the graph the dependencies make (translated as it is built).
    void open(AppDependencies dependencies)
    {
        // Reduced motion: a pushed screen is in place at once.
        dependencies.desktop = std::make_unique<FixedDesktopAppearance>(false, true);
        m_composition = composeApp(std::move(dependencies));
        m_engine = std::make_unique<QQmlEngine>();
        m_composition->attach(*m_engine);
        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Vistrel/Main.qml")));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_NE(m_window, nullptr) << component.errorString().toStdString();
        ASSERT_EQ(m_window->size(), QSize(400, 800));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Searches the visual tree, where repeated and pushed items live.
    static QQuickItem *findIn(QQuickItem *root, const QString &name)
    {
        // Depth first, and the first match wins. Names such as backButton can occur on more than
        // one screen, so callers narrow root to the screen they mean.
        if (root->objectName() == name)
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = findIn(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem *find(const QString &name) const { return findIn(m_window->contentItem(), name); }
    // Waits until the item shows, for a screen that slides in.
    QQuickItem *waitFor(const QString &name) const
    {
        // Looked up again on each poll, as the item may not exist yet. After a timeout found can
        // hold an item that exists but is hidden, hence the second isShown.
        QQuickItem *found = nullptr;
        QTest::qWaitFor([&] { return (found = find(name)) && isShown(found); }, 10000);
        return found && isShown(found) ? found : nullptr;
    }
    void click(const QString &name) const
    {
        QQuickItem *item = waitFor(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // Emits the signal directly without a mouse event, so an item scrolled out of view answers
        // too.
        QMetaObject::invokeMethod(item, "clicked");
    }

    // The screen once what moves has stopped: transitions and the pager's turn run for a fraction
    // of a second, so the room is looked at when the positions no longer change.
    void expectRoom(const char *screen)
    {
        QString last;
        QString now;
        // exchange puts the new signature in now and hands back the one before, so two in a row
        // are compared. Signatures A, B, B end the wait at the third poll.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (last = std::exchange(now, layoutSignature())) == now; }, 5000))
            << screen << " did not come to rest";
        const TextRoom room(*m_window);
        // A blank screen has no problems to report, so without this it would pass.
        EXPECT_GT(room.textCount(), 0) << screen;
        EXPECT_TRUE(room.problems().isEmpty()) << screen << ":\n" << room.problems().join('\n').toStdString();
    }

    QString photo()
    {
        const QString path = m_folder.filePath(QStringLiteral("photo.png"));
        QImage image(1200, 900, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    std::unique_ptr<AppComposition> m_composition;

private:
    // Every text's place and what it says, to tell a screen at rest from one that moves.
    QString layoutSignature() const
    {
        // Two samples need time between them: taken at the same instant they would match even in
        // the middle of a transition.
        QTest::qWait(50);
        QString signature;
        const std::function<void(const QQuickItem *)> add = [&](const QQuickItem *item) {
            if (item->inherits("QQuickText") && isShown(item)) {
                const QRectF at = sceneRect(item);
                signature += QStringLiteral("%1,%2,%3,%4;").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
            }
            for (const QQuickItem *child : item->childItems())
                add(child);
        };
        add(m_window->contentItem());
        return signature;
    }

    // The application keeps only a pointer to it, so it must live until TearDown has removed it.
    QTranslator m_pseudo;
    QTemporaryDir m_folder;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

// Gives TextRoom one text for each kind of problem and two that are fine, so silence on the real
// screens means something. The one at x 170 has 30 pixels left in a window of 200; "one" and "two"
// start 10 pixels apart across and 2 down.
TEST(RoomForLongerWordsLook, FindsATextCutOutOfItsBoxOrTheWindowAndTwoOverEachOther)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
Window {
    width: 200; height: 100; visible: true
    Text { x: 0; y: 0; width: 40; text: "runs out of its box" }
    Text { x: 0; y: 20; width: 40; elide: Text.ElideRight; text: "elided, and so whole to a reader" }
    Text { x: 0; y: 40; width: 60; height: 14; maximumLineCount: 1; wrapMode: Text.Wrap; text: "cut after one line of two" }
    Text { x: 120; y: 48; text: "one"; font.pixelSize: 20 }
    Text { x: 130; y: 50; text: "two"; font.pixelSize: 20 }
    Text { x: 170; y: 0; text: "off the edge" }
    Item { x: 0; y: 80; width: 30; height: 20; clip: true; Text { text: "cut by its frame" } }
    Item { x: 60; y: 80; width: 120; height: 20; Text { text: "fits"; anchors.centerIn: parent } }
})",
                      QUrl(QStringLiteral("qrc:/RoomLook.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const TextRoom room(*window);
    const QString found = room.problems().join('\n');
    for (const char *problem :
         {"\"runs out of its box\" (QQuickRootItem) runs out of its box",
          "\"cut after one line of two\" (QQuickRootItem) is cut without an ellipsis", "\"one\" is over \"two\"",
          "\"off the edge\" (QQuickRootItem) is cut by the window or its frame",
          "\"cut by its frame\" (QQuickItem) is cut by the window or its frame"})
        EXPECT_TRUE(found.contains(QLatin1String(problem))) << problem << " not in:\n" << found.toStdString();
    EXPECT_FALSE(found.contains(QLatin1String("elided"))) << found.toStdString();
    EXPECT_FALSE(found.contains(QLatin1String("fits"))) << found.toStdString();
}

TEST_F(RoomForLongerWordsTest, EveryPageOfTheIntroduction)
{
    open(inMemoryDependencies());
    // The button has the same name on each page, so waitFor can return at once after a click;
    // expectRoom's wait for rest covers the turn.
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        ASSERT_NE(waitFor(QStringLiteral("onboardingMainButton")), nullptr);
        expectRoom("introduction");
        click(QStringLiteral("onboardingMainButton"));
    }
}

TEST_F(RoomForLongerWordsTest, HomeSettingsAndTheirScreens)
{
    AppDependencies dependencies = inMemoryDependencies();
    // Stored before the app is composed, so that it finds the introduction finished and opens on
    // Home.
    dependencies.preferences.suite->setData("vistrel.onboarding.completedSteps",
                                            R"(["welcome","panorama","grid","square","shotCard"])");
    open(std::move(dependencies));
    ASSERT_NE(waitFor(QStringLiteral("homeView")), nullptr);
    expectRoom("Home");

    click(QStringLiteral("settingsTab"));
    ASSERT_NE(waitFor(QStringLiteral("settingsView")), nullptr);
    expectRoom("Settings");
    click(QStringLiteral("appearanceRow"));
    ASSERT_NE(waitFor(QStringLiteral("appearanceView")), nullptr);
    expectRoom("Appearance");
    QMetaObject::invokeMethod(findIn(find(QStringLiteral("appearanceView")), QStringLiteral("backButton")), "clicked");
    click(QStringLiteral("featureRequestRow"));
    ASSERT_NE(waitFor(QStringLiteral("featureRequestView")), nullptr);
    expectRoom("Feature Request");
}

TEST_F(RoomForLongerWordsTest, TheToolChooserAndEveryToolWithAndWithoutAPhoto)
{
    AppDependencies dependencies = inMemoryDependencies();
    dependencies.preferences.suite->setData("vistrel.onboarding.completedSteps",
                                            R"(["welcome","panorama","grid","square","shotCard"])");
    open(std::move(dependencies));
    ASSERT_NE(waitFor(QStringLiteral("homeView")), nullptr);
    LaunchRequests &launches = *m_composition->environment().launchRequests;
    const QUrl picture = QUrl::fromLocalFile(photo());
    // Without a tool name the picture leads to the chooser; the offers in the loop name a tool and
    // go straight to it.
    launches.offer({QString(), picture});
    ASSERT_NE(waitFor(QStringLiteral("choose_grid")), nullptr);
    expectRoom("the tool chooser");
    click(QStringLiteral("chooserCancel"));

    for (const char *tool : {"grid", "panorama", "square", "shotCard"}) {
        SCOPED_TRACE(tool);
        const QString view = QString::fromLatin1(tool) + QStringLiteral("View");
        click(QStringLiteral("card_") + QString::fromLatin1(tool));
        ASSERT_NE(waitFor(view), nullptr);
        expectRoom("a tool without a photo");
        launches.offer({QString::fromLatin1(tool), picture});
        // find runs afresh on each try, and the && chain keeps a view or loader that is not there
        // yet from being used.
        QTRY_VERIFY_WITH_TIMEOUT(find(view) && find(view)->property("loader").value<QObject *>() &&
                                     find(view)->property("loader").value<QObject *>()->property("hasPhoto").toBool(),
                                 10000);
        expectRoom("a tool with a photo");
        QMetaObject::invokeMethod(findIn(find(view), QStringLiteral("backButton")), "clicked");
        ASSERT_NE(waitFor(QStringLiteral("homeView")), nullptr);
    }
}

} // namespace
} // namespace vistrel
