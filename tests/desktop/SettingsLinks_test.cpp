// The pages Settings opens in the browser, with a browser installed and without one.
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopPaths.h"
#include "desktop/DesktopSession.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vistrel::test {
namespace {

TEST(DesktopSettingsLinks, WriteAReviewOpensTheBrowserOrSaysThereIsNone)
{
    // Each round has a window and a record of its own, so nothing written in the first can satisfy
    // the second.
    for (const bool browser : {true, false}) {
        SCOPED_TRACE(browser ? "a browser" : "no browser");
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("opened"));
        // The handler is installed for this window, so it comes after the start and before the
        // click that needs it.
        VistrelWindow app;
        if (browser)
            installHandler(app, QStringLiteral("x-scheme-handler/https"), record);
        app.focus();
        app.click(QStringLiteral("Settings"), QStringLiteral("page tab"));
        app.click(QStringLiteral("Write a Review"));
        if (browser) {
            // The record fills some time after the click; compared at once, it could still be
            // empty.
            ASSERT_TRUE(waitUntil([&] { return !fileLines(record).isEmpty(); })) << app.log().toStdString();
            // The whole list is compared, so a second recorded line would fail as well.
            EXPECT_EQ(fileLines(record), QStringList{QString::fromUtf8(reviewPage)});
        } else {
            // The message holds the host alone, without the scheme or the path of the page.
            const QString failure = QStringLiteral("No web browser is installed to open %1.")
                                        .arg(QUrl(QString::fromUtf8(reviewPage)).host());
            EXPECT_TRUE(app.shows(failure, QStringLiteral("alert")));
        }
        EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
    }
}

} // namespace
} // namespace vistrel::test
