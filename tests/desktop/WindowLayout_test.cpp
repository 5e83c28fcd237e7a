// The window as a desktop user meets it at a phone's width and at a wide one: rows that scroll with
// the wheel, a double-click that ends the introduction only, and a wide ShotCard screen that shows
// the photo, its strip and every control at once.
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vistrel::test {
namespace {

// Sizes the window and waits until its contents are that size.
void resize(VistrelWindow &app, QSize size)
{
    DesktopSession::shared().x().place(app.window(), size);
    ASSERT_TRUE(waitUntil([&] { return app.geometry().size() == size; })) << "the window did not take the size";
}

QString storedSettings(const VistrelWindow &app)
{
    QFile file(app.configFolder() + QStringLiteral("/vistrel/com.dorwick.vistrel.storage.conf"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(DesktopWindowLayout, TheChosenRatioIsInViewAndTheWheelScrollsTheRowSideways)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("portrait.jpg")), QSize(900, 1200));
    VistrelWindow::Options options;
    options.arguments = {QStringLiteral("--tool"), QStringLiteral("panorama"), photo};
    options.settings << QStringLiteral(R"(vistrel.swipeable.aspectRatio="\"r4x5\"")");
    VistrelWindow app(options);
    resize(app, QSize(400, 800));
    const QRect window = app.geometry();
    auto inView = [&](const QString &ratio) {
        const auto chip = app.tree().find(QStringLiteral("Aspect ratio ") + ratio, QStringLiteral("radio button"));
        return chip && window.contains(*chip);
    };
    ASSERT_TRUE(waitUntil([&] { return inView(QStringLiteral("4:5")); })) << "the chosen 4:5 is out of view";
    EXPECT_FALSE(inView(QStringLiteral("16:9"))) << "the row starts at its left end, away from 4:5";

    XDisplay &x = DesktopSession::shared().x();
    const QRect chosen = app.control(QStringLiteral("Aspect ratio 4:5"), QStringLiteral("radio button"));
    // The wheel turned up (away from the user) moves the row towards its start.
    EXPECT_TRUE(waitUntil([&] {
        x.wheel(chosen.center(), true);
        return inView(QStringLiteral("16:9"));
    })) << "the wheel did not bring 16:9 into view";
    app.click(QStringLiteral("Aspect ratio 16:9"), QStringLiteral("radio button"));
    EXPECT_TRUE(waitUntil([&] { return storedSettings(app).contains(QStringLiteral("r16x9")); }))
        << storedSettings(app).toStdString();
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopWindowLayout, ADoubleClickOnLetsGoEndsTheIntroductionOnHome)
{
    VistrelWindow::Options options;
    // Every page but the last seen: the introduction opens on LET'S GO.
    options.settings << QStringLiteral(
        R"(vistrel.onboarding.completedSteps="[\"welcome\",\"panorama\",\"grid\",\"square\"]")");
    options.replaceSettings = true;
    VistrelWindow app(options);
    resize(app, QSize(400, 800));
    const QRect go = app.control(QStringLiteral("LET'S GO"), QStringLiteral("push button"));
    XDisplay &x = DesktopSession::shared().x();
    // The tab bar's Settings button lies under LET'S GO once the introduction has gone.
    x.click(go.center());
    x.click(go.center());
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Introduction")));
    app.control(QStringLiteral("Grid"), QStringLiteral("push button"));
    // Every click is in by now: the app has answered the accessibility bus after both.
    EXPECT_FALSE(app.showsControl(QStringLiteral("Appearance"))) << "the second click opened Settings";
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopWindowLayout, AWideShotCardScreenShowsThePhotoItsStripAndEveryControl)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("portrait.jpg")), QSize(900, 1200));
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("shotcard"), photo}, {}});
    resize(app, QSize(1280, 900));
    const QRect window = app.geometry();
    for (const char *name : {"ShotCard preview", "Show camera info", "Show exposure settings", "Show creator", "Handle",
                             "Share", "Save"}) {
        SCOPED_TRACE(name);
        const QRect control = app.control(QString::fromLatin1(name));
        EXPECT_TRUE(window.contains(control)) << "out of the window at " << control.x() << "," << control.y();
    }
    // The strip: a white band under the photo, inside the preview.
    const QRect preview = app.control(QStringLiteral("ShotCard preview"));
    const QImage pixels = DesktopSession::shared().x().grab(preview);
    int whiteRows = 0;
    for (int y = pixels.height() / 2; y < pixels.height(); ++y)
        whiteRows += pixelsNear(pixels.copy(pixels.width() / 4, y, pixels.width() / 2, 1), QColor(255, 255, 255), 3) ==
                     pixels.width() / 2;
    EXPECT_GT(whiteRows, 20) << "no white strip under the photo";
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

} // namespace
} // namespace vistrel::test
