// Opening a photo the way a person does on a desktop: Ctrl+O, the bar's photo button or the
// empty canvas, then Qt's file dialog (a window of its own) or the desktop's chooser through the
// XDG portal; or Ctrl+V of what another program copied. (A photo dragged in from another program:
// ShareSheet_test.cpp, beside the drags out.)
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopPaths.h"
#include "desktop/DesktopSession.h"
#include "desktop/ShownNames.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace vistrel::test {
namespace {

const QString placeholder = QStringLiteral("Select an image to start");

// The photo is on screen: the empty canvas has gone and both halves of the photo show.
void expectPhotoShown(VistrelWindow &app)
{
    ASSERT_TRUE(app.waitUntilGone(placeholder)) << app.log().toStdString();
    XDisplay &x = DesktopSession::shared().x();
    EXPECT_TRUE(waitUntil([&] {
        const QImage screen = x.grab(app.geometry());
        return pixelsNear(screen, QColor(255, 0, 255)) > 2000 && pixelsNear(screen, QColor(0, 200, 0)) > 2000;
    })) << "the two halves of the photo are not on screen";
}

// Qt's dialog is a window of the program's own, of a size that shows names, sizes and dates;
// typing a name and Enter opens that file of the folder it starts in.
void openThroughQtsDialog(VistrelWindow &app, const QString &typed)
{
    const auto dialog = app.waitForWindow(QStringLiteral("Open Photo"));
    ASSERT_TRUE(dialog) << "no file dialog window appeared; the program said:\n" << app.log().toStdString();
    XDisplay &x = DesktopSession::shared().x();
    const QRect frame = x.geometry(*dialog);
    EXPECT_GE(frame.width(), 800);
    EXPECT_GE(frame.height(), 560);
    x.activate(*dialog);
    ASSERT_TRUE(waitUntil([&] { return x.activeWindow() == *dialog; }));
    ASSERT_TRUE(waitUntil([&] { return app.tree().isFocused(QStringLiteral("File name:"), QStringLiteral("text")); }))
        << "the dialog's file name field does not have the keyboard";
    // A key at a time, each seen in the field before the next: the field's completion list opens
    // and closes as the name grows, and a key pressed while it changes hands is lost, as it would
    // be for a person who typed on without looking.
    for (const QChar letter : typed) {
        const QString before =
            app.tree().text(QStringLiteral("File name:"), QStringLiteral("text")).value_or(QString());
        x.type(QString(letter));
        if (!waitUntil(
                [&] {
                    return app.tree().text(QStringLiteral("File name:"), QStringLiteral("text")) == before + letter;
                },
                5s))
            x.type(QString(letter)); // lost on its way: typed again, as a person would
    }
    ASSERT_TRUE(waitUntil([&] {
        return app.tree().text(QStringLiteral("File name:"), QStringLiteral("text")) == typed;
    })) << "the field holds "
        << app.tree().text(QStringLiteral("File name:"), QStringLiteral("text")).value_or("nothing").toStdString();
    x.key(QStringLiteral("Return"));
    EXPECT_TRUE(waitUntil([&] { return x.windows(app.pid(), shownName(QStringLiteral("Open Photo"))).empty(); }));
}

class DesktopPhotoChooserOnEveryTool : public ::testing::TestWithParam<const char *> {};

TEST_P(DesktopPhotoChooserOnEveryTool, CtrlOOpensQtsDialogInPicturesAndTheTypedNameOpens)
{
    VistrelWindow app({{QStringLiteral("--tool"), QString::fromLatin1(GetParam())}, {}});
    writeTwoColourPhoto(app.pictures() + QStringLiteral("/IMG_0001.JPG"));
    app.control(placeholder);
    app.key(QStringLiteral("ctrl+o"));
    openThroughQtsDialog(app, QStringLiteral("IMG_0001.JPG"));
    expectPhotoShown(app);
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, DesktopPhotoChooserOnEveryTool,
                         ::testing::Values("grid", "panorama", "square", "shotcard"));

TEST(DesktopPhotoChooser, TheBarsButtonAndTheEmptyCanvasOpenTheDialogAndEscapeLeavesAllAsItWas)
{
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("grid")}, {}});
    writeTwoColourPhoto(app.pictures() + QStringLiteral("/photo.jpg"));
    XDisplay &x = DesktopSession::shared().x();

    app.focus();
    app.click(QStringLiteral("Open Photo"), QStringLiteral("push button"));
    auto dialog = app.waitForWindow(QStringLiteral("Open Photo"));
    ASSERT_TRUE(dialog) << app.log().toStdString();
    x.activate(*dialog);
    ASSERT_TRUE(waitUntil([&] { return x.activeWindow() == *dialog; }));
    x.key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return x.windows(app.pid(), shownName(QStringLiteral("Open Photo"))).empty(); }));
    EXPECT_TRUE(app.showsControl(placeholder)) << "a cancelled dialog opens nothing";

    app.focus();
    app.click(placeholder);
    openThroughQtsDialog(app, QStringLiteral("photo.jpg"));
    expectPhotoShown(app);
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopPhotoChooser, TheDialogStartsInTheLastPhotosFolderAndInHomeWithoutPictures)
{
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("grid")}, {}});
    ASSERT_TRUE(QDir(app.pictures()).removeRecursively());
    writeTwoColourPhoto(app.home() + QStringLiteral("/at-home.jpg"));
    app.key(QStringLiteral("ctrl+o"));
    openThroughQtsDialog(app, QStringLiteral("at-home.jpg"));
    expectPhotoShown(app);

    // A photo opened from elsewhere: the next dialog starts beside it.
    const QString elsewhere = app.home() + QStringLiteral("/shoot/day 2");
    writeTwoColourPhoto(elsewhere + QStringLiteral("/first.jpg"), QSize(2000, 3000), QColor(0, 0, 255),
                        QColor(255, 255, 0));
    writeTwoColourPhoto(elsewhere + QStringLiteral("/second.jpg"));
    app.key(QStringLiteral("ctrl+o"));
    openThroughQtsDialog(app, elsewhere + QStringLiteral("/first.jpg"));
    ASSERT_TRUE(waitUntil([&] {
        return pixelsNear(DesktopSession::shared().x().grab(app.geometry()), QColor(0, 0, 255)) > 2000;
    })) << app.log().toStdString();
    // Opened in full, which is when its folder is remembered, not only its first reduced picture:
    // the bar's progress indicator no longer shows.
    ASSERT_TRUE(app.waitUntilGone(QStringLiteral("Opening photo"))) << app.log().toStdString();
    app.key(QStringLiteral("ctrl+o"));
    openThroughQtsDialog(app, QStringLiteral("second.jpg"));
    expectPhotoShown(app);
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopPhotoChooser, ThePortalsChooserIsUsedWhenTheSessionHasOne)
{
    struct Case {
        const char *name;
        int respond;
        bool opens;
    };
    const Case cases[] = {{"chosen", 0, true}, {"cancelled", 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("square")}, {}});
        const QString photo = writeTwoColourPhoto(app.pictures() + QStringLiteral("/portal.jpg"));
        QTemporaryDir records;
        const QString record = records.filePath(QStringLiteral("portal.json"));
        HelperProgram portal(QString::fromUtf8(portalStandInProgram),
                             {QStringLiteral("--file-chooser"), record, QStringLiteral("--respond"),
                              QString::number(c.respond), QStringLiteral("--uri"),
                              QUrl::fromLocalFile(photo).toString()});
        app.key(QStringLiteral("ctrl+o"));
        ASSERT_TRUE(waitUntil([&] { return !fileLines(record).isEmpty(); })) << app.log().toStdString();
        if (c.opens)
            expectPhotoShown(app);
        else
            EXPECT_TRUE(app.showsControl(placeholder));
        EXPECT_TRUE(app.waitForWindow(QStringLiteral("Open Photo"), 0s) == std::nullopt)
            << "Qt's dialog came up beside the portal's";

        const QJsonObject request = QJsonDocument::fromJson(fileLines(record).constFirst().toUtf8()).object();
        EXPECT_EQ(request["title"].toString(), shownName(QStringLiteral("Open Photo")));
        EXPECT_EQ(request["parent_window"].toString(),
                  QStringLiteral("x11:") + QString::number(qulonglong(app.window()), 16));
        const QJsonObject options = request["options"].toObject();
        EXPECT_TRUE(options["modal"].toBool());
        // The folder as bytes ending in a NUL: the Pictures folder of a first start.
        QByteArray folder;
        for (const QJsonValue byte : options["current_folder"].toArray())
            folder.append(char(byte.toInt()));
        EXPECT_EQ(folder, app.pictures().toLocal8Bit() + '\0');
        const QJsonArray filters = options["filters"].toArray();
        ASSERT_EQ(filters.size(), 2);
        EXPECT_EQ(filters[0].toArray()[0].toString(), shownName(QStringLiteral("Images")));
        EXPECT_TRUE(filters[0].toArray()[1].toArray().contains(QJsonArray{1, QStringLiteral("image/jpeg")}));
        EXPECT_TRUE(filters[0].toArray()[1].toArray().contains(QJsonArray{0, QStringLiteral("*.JPG")}));
        EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
    }
}

TEST(DesktopPhotoChooser, APortalThatCannotShowItsChooserLeavesQtsDialog)
{
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("panorama")}, {}});
    writeTwoColourPhoto(app.pictures() + QStringLiteral("/IMG_7.jpg"));
    QTemporaryDir records;
    const QString record = records.filePath(QStringLiteral("portal.json"));
    HelperProgram portal(QString::fromUtf8(portalStandInProgram),
                         {QStringLiteral("--file-chooser"), record, QStringLiteral("--respond"), QStringLiteral("2")});
    app.key(QStringLiteral("ctrl+o"));
    openThroughQtsDialog(app, QStringLiteral("IMG_7.jpg"));
    expectPhotoShown(app);
    EXPECT_EQ(fileLines(record).size(), 1);
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

// Another program offers the clipboard (xclip, as a file manager's Copy or an editor's does); Ctrl+V
// in the window opens what it holds.
TEST(DesktopPhotoChooser, CtrlVOpensCopiedFilesAndCopiedPictures)
{
    struct Case {
        const char *name;
        const char *type;
        std::function<QByteArray(const QString &photo)> contents;
    };
    const Case cases[] = {
        {"a copied file", "text/uri-list",
         [](const QString &photo) { return QUrl::fromLocalFile(photo).toEncoded() + "\r\n"; }},
        {"a copied picture", "image/png",
         [](const QString &photo) {
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             QImage(photo).save(&buffer, "PNG");
             return png;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("square")}, {}});
        const QString photo = writeTwoColourPhoto(app.home() + QStringLiteral("/copied.jpg"), QSize(1200, 900));
        app.control(placeholder);
        QProcess xclip;
        xclip.setProcessEnvironment(DesktopSession::shared().environment());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                     QStringLiteral("-t"), QString::fromLatin1(c.type), QStringLiteral("-i")});
        ASSERT_TRUE(xclip.waitForStarted()) << "xclip is missing";
        xclip.write(c.contents(photo));
        xclip.closeWriteChannel();
        // xclip holds the clipboard once it has read what to offer.
        ASSERT_TRUE(waitUntil([&] {
            QProcess owner;
            owner.setProcessEnvironment(DesktopSession::shared().environment());
            owner.start(QStringLiteral("xclip"),
                        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                         QStringLiteral("-t"), QStringLiteral("TARGETS")});
            return owner.waitForFinished(5000) && owner.readAllStandardOutput().contains(c.type);
        }));
        app.key(QStringLiteral("ctrl+v"));
        expectPhotoShown(app);
        EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
        xclip.kill();
        xclip.waitForFinished();
    }
}

} // namespace
} // namespace vistrel::test
