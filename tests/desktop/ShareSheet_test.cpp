// The share sheet's ways of passing the exported files on, as a person uses them: dragging them
// to another program, copying them for another program to paste, showing them in the file
// manager and opening one, each with and without a program on the other end.
#include "desktop/DesktopFixtures.h"
#include "desktop/DesktopPaths.h"
#include "desktop/DesktopSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace vistrel::test {
namespace {

// Also serves as the sign that the sheet is open: the tests take its presence for an open sheet
// and its absence for a closed one.
const QString copyButton = QStringLiteral("Copy the files");
const QString fileList = QStringLiteral("Files to share; drag them to a browser or a folder");

// Each line of the record is parsed as a JSON object of its own. A line that does not parse, such
// as one that is only half written, becomes an empty object, so a caller that polls finds no event
// in it and reads again.
QList<QJsonObject> records(const QString &path)
{
    QList<QJsonObject> lines;
    for (const QString &line : fileLines(path))
        lines << QJsonDocument::fromJson(line.toUtf8()).object();
    return lines;
}

// Reads the whole record on each call, so it can serve as the condition of a wait. It tells that
// an event happened at least once, not how often or in which order.
bool recorded(const QString &path, const QString &event)
{
    for (const QJsonObject &line : records(path)) {
        if (line[QStringLiteral("event")].toString() == event)
            return true;
    }
    return false;
}

// A panorama of two slides of a photo opened from the command line, exported and shown in the
// share sheet.
struct SharedPanorama {
    // Replaces the caller's arguments and keeps the other options, such as the setting for ten
    // slides. The constructor ends with the copy button being looked up, so a test that holds a
    // SharedPanorama can work on the open sheet at once.
    explicit SharedPanorama(VistrelWindow::Options options = {})
        : app([&] {
            options.arguments = QStringList{QStringLiteral("--tool"), QStringLiteral("panorama"), photo()};
            return options;
        }())
    {
        // Throws because gtest's ASSERT macros cannot be used in a constructor. The text going
        // away is the sign that the photo is open; before that there would be nothing to share.
        if (!app.waitUntilGone(QStringLiteral("Select an image to start")))
            throw std::runtime_error("the photo did not open: " + app.log().toStdString());
        app.focus();
        app.click(QStringLiteral("Share"), QStringLiteral("push button"));
        // The slides are cut and written first: on a busy machine that takes a while.
        app.control(copyButton, {}, 60s);
    }

    // The photo is written on the first call and shared by the later ones. The folder is static
    // too, since it would otherwise be removed with the photo in it when the function returns.
    static QString photo()
    {
        static QTemporaryDir folder;
        static const QString path = writeTwoColourPhoto(folder.filePath(QStringLiteral("wide.jpg")), QSize(4000, 1500));
        return path;
    }

    // The exported slides the sheet lists, found where the app writes them.
    QStringList slides() const
    {
        // The exports lie two folders below the root, so both levels are walked. Files are sorted
        // by name as text, which puts slide-10.jpg before slide-2.jpg; for the two slides of the
        // tests that call this, it is the posting order.
        QStringList found;
        const QString root = app.cacheFolder() + QStringLiteral("/vistrel/tmp/vistrel-exports");
        for (const QFileInfo &folder : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QFileInfo &share : QDir(folder.filePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                for (const QFileInfo &file :
                     QDir(share.filePath()).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
                    found << file.absoluteFilePath();
            }
        }
        return found;
    }

    // The files the app keeps for the programs it handed them to, until it quits.
    QStringList handedOut() const
    {
        // A line may be a file: address or a plain path. Both become plain paths, in the order of
        // the lines, so that the result can be compared with slides().
        QStringList paths;
        for (const QString &line : fileLines(app.cacheFolder() + QStringLiteral("/vistrel/tmp/handed-out-files")))
            paths << (line.startsWith(QStringLiteral("file:")) ? QUrl(line).toLocalFile() : line);
        return paths;
    }

    // Presses on the first file of the sheet's list and moves away with the button held, to
    // `to`, in steps a hand would make; `arrived` (when given) is waited for before the release.
    void dragTo(const QPoint &to, const std::function<bool()> &arrived = {})
    {
        XDisplay &x = DesktopSession::shared().x();
        const QRect list = app.control(fileList);
        // A point just inside the top left corner of the list, where the first row lies.
        const QPoint from(list.left() + 30, list.top() + 24);
        x.moveTo(from);
        x.press();
        // Each point is worked out from the start and not from the point before, so rounding does
        // not add up and step 20 lands exactly on `to`. Over 200 pixels a step is 10 pixels.
        for (int step = 1; step <= 20; ++step)
            x.moveTo(from + (to - from) * step / 20);
        // The button stays down until the window's drag has begun (it owns the drag's selection),
        // as a hand holds it: on a busy machine the moves may all arrive before the window has
        // seen the press.
        if (!waitUntil([&] {
                // A pointer set to where it already is makes no motion, so each poll steps one
                // pixel aside and back to give the window something to react to.
                x.moveTo(to + QPoint(0, 1));
                x.moveTo(to);
                return x.selectionOwner("XdndSelection").has_value();
            }))
            ADD_FAILURE() << "the window never began the drag";
        // Without `arrived` the release follows as soon as the drag has begun. With it, the target
        // has seen the pointer first, so the drop does not come too early for it.
        if (arrived && !waitUntil([&] {
                x.moveTo(to + QPoint(1, 0)); // the drop target answers each move
                x.moveTo(to);
                return arrived();
            }))
            ADD_FAILURE() << "the drag never reached its target";
        // Released even when a wait above failed: the display is shared by the tests, and a button
        // left down would disturb the next one.
        x.release();
    }

    // Built by the constructor's initialiser, which calls photo() while this member does not exist
    // yet; that works because photo() is static.
    VistrelWindow app;
};

TEST(DesktopShareSheet, FilesDraggedToAnotherProgramArriveThereAsTheirAddressesInPostingOrder)
{
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("drops.json"));
    // Started before the panorama, so the target is there when the sheet opens and the drag
    // begins.
    HelperProgram target(QString::fromUtf8(dropTargetProgram), {QStringLiteral("--record"), record});
    SharedPanorama shared;
    XDisplay &x = DesktopSession::shared().x();
    const auto targetWindow = x.windows(target.pid(), QStringLiteral("Drop target"));
    // Asserted because front() below needs a window, and a second one would leave it open which of
    // them is the target.
    ASSERT_EQ(targetWindow.size(), 1u);
    shared.dragTo(x.geometry(targetWindow.front()).center(), [&] { return recorded(record, "enter"); });
    ASSERT_TRUE(waitUntil([&] { return recorded(record, "drop"); })) << shared.app.log().toStdString();

    QJsonObject data;
    for (const QJsonObject &line : records(record)) {
        // If more than one drop was recorded, the data of the last one is kept.
        if (line["event"].toString() == "drop")
            data = line["data"].toObject();
    }
    // The record carries the dropped bytes as base64, which is plain ASCII, so toLatin1 loses
    // nothing.
    const QByteArray uriList = QByteArray::fromBase64(data["text/uri-list"].toString().toLatin1());
    QStringList dropped;
    for (const QByteArray &line : uriList.split('\n')) {
        // Lines of a text/uri-list end in CR LF. The split at LF leaves the CR, which trimmed
        // takes off, and the empty piece after the last line is skipped.
        if (!line.trimmed().isEmpty())
            dropped << QUrl::fromEncoded(line.trimmed()).toLocalFile();
    }
    // Stops the test here, since dropped[0] below needs an entry.
    ASSERT_EQ(dropped.size(), 2) << "text/uri-list: " << uriList.toStdString();
    EXPECT_EQ(dropped, shared.slides());
    EXPECT_TRUE(dropped[0].endsWith(QStringLiteral("slide-1.jpg")));
    // An unreadable file has an empty format, so this also fails for a slide that is missing or
    // was cut short at its start.
    for (const QString &file : dropped)
        EXPECT_EQ(QImageReader(file).format(), "jpeg") << file.toStdString();
    // The plain text form holds local paths and not addresses, one to a line and with no newline
    // after the last.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(data["text/plain"].toString().toLatin1())),
              dropped.join(QLatin1Char('\n')));

    EXPECT_TRUE(shared.app.waitUntilGone(copyButton)) << "the sheet stays after the files went";
    // What the app keeps on record must be just what the target got, in the same order.
    EXPECT_EQ(shared.handedOut(), dropped);
    EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
}

TEST(DesktopShareSheet, ADragNoProgramTakesIsNoHandOver)
{
    QTemporaryDir folder;
    const QString record = folder.filePath(QStringLiteral("drops.json"));
    HelperProgram target(QString::fromUtf8(dropTargetProgram),
                         {QStringLiteral("--record"), record, QStringLiteral("--refuse")});
    SharedPanorama shared;
    XDisplay &x = DesktopSession::shared().x();
    const auto targetWindow = x.windows(target.pid(), QStringLiteral("Drop target"));
    ASSERT_EQ(targetWindow.size(), 1u);
    // The refusing target still records that the pointer came in, so the button is released over
    // it and the test does not mistake a missed window for a refusal.
    shared.dragTo(x.geometry(targetWindow.front()).center(), [&] { return recorded(record, "enter"); });
    const QString failure =
        QStringLiteral("No program took the files. Drop them onto a browser's upload area or into a folder.");
    EXPECT_TRUE(shared.app.shows(failure, QStringLiteral("alert")));
    EXPECT_TRUE(shared.app.showsControl(copyButton)) << "the sheet closed as if the files had gone";
    // Asked after the alert, when the drag is over; earlier, a missing drop would prove nothing.
    EXPECT_FALSE(recorded(record, "drop"));
    EXPECT_TRUE(shared.handedOut().isEmpty());
    EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
}

TEST(DesktopShareSheet, FilesDroppedBackOntoTheWindowLeaveThePhotoAsItWas)
{
    SharedPanorama shared;
    // Taken for the drop point: the middle of the width, 150 pixels below the top edge. No
    // `arrived` is passed for it, since no helper is there to record the pointer coming in.
    const QRect window = shared.app.geometry();
    // Onto the photo's canvas, above the sheet.
    shared.dragTo(QPoint(window.center().x(), window.top() + 150));
    EXPECT_TRUE(shared.app.shows(
        QStringLiteral("No program took the files. Drop them onto a browser's upload area or into a folder."),
        QStringLiteral("alert")));
    EXPECT_TRUE(shared.handedOut().isEmpty());
    // The sheet has to be closed before the grab, as it covers part of the canvas.
    shared.app.key(QStringLiteral("Escape"));
    ASSERT_TRUE(shared.app.waitUntilGone(copyButton)) << shared.app.log().toStdString();
    // The two-coloured photo is still the one on the canvas; a slide is one colour only.
    const QImage screen = DesktopSession::shared().x().grab(shared.app.geometry());
    // Both colours must be there in quantity: had a slide replaced the photo, one of the two
    // counts would fall short. They have to match the colours writeTwoColourPhoto uses when none
    // are given, as in photo().
    EXPECT_GT(pixelsNear(screen, QColor(255, 0, 255)), 2000);
    EXPECT_GT(pixelsNear(screen, QColor(0, 200, 0)), 2000);
    EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
}

TEST(DesktopShareSheet, APhotoDraggedFromAnotherProgramOpens)
{
    QTemporaryDir folder;
    const QString photo = writeTwoColourPhoto(folder.filePath(QStringLiteral("dragged.jpg")), QSize(2000, 2000),
                                              QColor(255, 0, 255), QColor(0, 200, 0));
    const QString record = folder.filePath(QStringLiteral("drags.json"));
    // The same helper is the source this time: with --drag it offers the photo from its own
    // window.
    HelperProgram source(QString::fromUtf8(dropTargetProgram),
                         {QStringLiteral("--record"), record, QStringLiteral("--drag"), photo});
    VistrelWindow app({{QStringLiteral("--tool"), QStringLiteral("grid")}, {}});
    // The text must be there at first, because its going away is taken below as the sign that the
    // photo opened.
    app.control(QStringLiteral("Select an image to start"));
    XDisplay &x = DesktopSession::shared().x();
    const QPoint from = x.geometry(x.windows(source.pid(), QStringLiteral("Drop target")).front()).center();
    const QPoint to = app.geometry().center();
    x.moveTo(from);
    x.press();
    // Moved by hand, since dragTo starts on the share sheet's list and this drag starts in the
    // helper's window.
    for (int step = 1; step <= 20; ++step)
        x.moveTo(from + (to - from) * step / 20);
    // Moved over the window until it shows that it takes the photo.
    EXPECT_TRUE(app.shows(QStringLiteral("Drop to open")));
    x.release();
    // Waits for the source's own report, so both ends of the drag are checked: the helper's here
    // and the window's on the next line.
    ASSERT_TRUE(waitUntil([&] { return recorded(record, "dragged"); }));
    EXPECT_TRUE(app.waitUntilGone(QStringLiteral("Select an image to start"))) << app.log().toStdString();
    EXPECT_EQ(app.quit(), 0) << app.log().toStdString();
}

TEST(DesktopShareSheet, TheWheelScrollsALongListOfSlides)
{
    VistrelWindow::Options options;
    // Ten slides instead of two, so that the rows do not all fit into the list.
    options.settings << QStringLiteral("vistrel.swipeable.partCount=10");
    SharedPanorama shared(options);
    // Taken once: the list keeps its place while the rows move inside it.
    const QRect list = shared.app.control(fileList);
    const QString last = QStringLiteral("Open slide-10.jpg");
    // Looked up anew on each call, because scrolling moves the row. The row may also be absent
    // from the tree, so callers test the result before they use its centre.
    auto lastRow = [&] { return shared.app.tree().find(last, QStringLiteral("push button")); };
    // With the last row in view from the start, the wheel would have nothing to prove.
    EXPECT_FALSE(lastRow() && list.contains(lastRow()->center())) << "ten rows fit the list";
    XDisplay &x = DesktopSession::shared().x();
    EXPECT_TRUE(waitUntil([&] {
        // Turns the wheel once for each poll, until the middle of the last row lies inside the
        // list.
        x.wheel(list.center(), false);
        return lastRow() && list.contains(lastRow()->center());
    })) << "the wheel did not bring the last slide into the list";
    EXPECT_TRUE(shared.app.showsControl(copyButton)) << "scrolling is not a hand-over";
    EXPECT_TRUE(shared.handedOut().isEmpty());
    EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
}

TEST(DesktopShareSheet, CopiedFilesArePastedByAnotherProgram)
{
    SharedPanorama shared;
    shared.app.click(copyButton);
    EXPECT_TRUE(shared.app.shows(QStringLiteral("Copied 2 files"), QStringLiteral("alert")));
    EXPECT_FALSE(shared.app.showsControl(copyButton));
    // What a browser or a file manager gets when it pastes: read by xclip, another program.
    QProcess xclip;
    // xclip must run in the session's environment to reach the same display, and with it the
    // clipboard the app has filled.
    xclip.setProcessEnvironment(DesktopSession::shared().environment());
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("text/uri-list")});
    // On X11 the program that copied hands over the data when another asks for it, so the app has
    // to be running still; it quits only at the end.
    ASSERT_TRUE(xclip.waitForFinished(10000)) << "xclip is missing or hung";
    ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    QStringList pasted;
    // Taken apart as in the drag test: the CR is trimmed off and the empty last piece skipped.
    for (const QByteArray &line : xclip.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            pasted << QUrl::fromEncoded(line.trimmed()).toLocalFile();
    }
    EXPECT_EQ(pasted, shared.slides());
    EXPECT_EQ(shared.handedOut(), pasted);
    EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
}

TEST(DesktopShareSheet, ShowInFolderHandsTheFilesToTheFileManagerOrSaysThereIsNone)
{
    // Each case sets at most one flag, so a filled record can only come from the one helper the
    // case provides.
    struct Case {
        const char *name;
        bool fileManager;
        bool folderOpener;
    };
    for (const Case c : {Case{"a file manager on the bus", true, false},
                         Case{"a program that opens folders", false, true}, Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("shown.json"));
        // A pointer, since only the first case starts the helper. Declared before the panorama, it
        // is destroyed after it, so the file manager stays on the bus for as long as the app runs.
        std::unique_ptr<HelperProgram> fileManager;
        if (c.fileManager)
            fileManager = std::make_unique<HelperProgram>(QString::fromUtf8(portalStandInProgram),
                                                          QStringList{QStringLiteral("--file-manager"), record});
        SharedPanorama shared;
        if (c.folderOpener)
            installHandler(shared.app, QStringLiteral("inode/directory"), record);
        shared.app.click(QStringLiteral("Show in Folder"), QStringLiteral("push button"));
        if (!c.fileManager && !c.folderOpener) {
            EXPECT_TRUE(shared.app.shows(QStringLiteral("No file manager is installed to show the files."),
                                         QStringLiteral("alert")));
            EXPECT_TRUE(shared.app.showsControl(copyButton));
            EXPECT_TRUE(shared.handedOut().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return !fileLines(record).isEmpty(); })) << shared.app.log().toStdString();
            // Joined again, so that JSON spread over several lines is parsed as one document; a
            // single line stays as it is.
            const QString shown = fileLines(record).join(QLatin1Char('\n'));
            if (c.fileManager) {
                const QJsonArray uris = QJsonDocument::fromJson(shown.toUtf8()).object()["uris"].toArray();
                ASSERT_EQ(uris.size(), 2);
                // Two addresses are asserted first, and the first of them must be slide 1, so the
                // order is checked too.
                EXPECT_EQ(QUrl(uris[0].toString()).toLocalFile(), shared.slides()[0]);
            } else {
                // A program that opens folders gets the folder's path without any file name, taken
                // here from the first slide.
                EXPECT_EQ(shown, QFileInfo(shared.slides()[0]).path());
            }
            EXPECT_TRUE(shared.app.waitUntilGone(copyButton));
            // Both slides count as handed out, even where the program was given only their folder.
            EXPECT_EQ(shared.handedOut(), shared.slides());
        }
        EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
    }
}

TEST(DesktopShareSheet, OpenHandsOneFileToTheImageViewerOrSaysThereIsNone)
{
    for (const bool viewer : {true, false}) {
        SCOPED_TRACE(viewer ? "an image viewer" : "no image viewer");
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("opened"));
        SharedPanorama shared;
        if (viewer)
            installHandler(shared.app, QStringLiteral("image/jpeg"), record);
        shared.app.click(QStringLiteral("Open slide-2.jpg"), QStringLiteral("push button"));
        if (viewer) {
            ASSERT_TRUE(waitUntil([&] { return !fileLines(record).isEmpty(); })) << shared.app.log().toStdString();
            // slides() is sorted by name, so index 1 is slide-2.jpg. The record must hold that one
            // path and no other.
            EXPECT_EQ(fileLines(record), QStringList{shared.slides()[1]});
            EXPECT_TRUE(shared.app.waitUntilGone(copyButton));
            // The slide that was not opened must not be listed.
            EXPECT_EQ(shared.handedOut(), QStringList{shared.slides()[1]});
        } else {
            EXPECT_TRUE(shared.app.shows(QStringLiteral("No application is installed to open slide-2.jpg."),
                                         QStringLiteral("alert")));
            // A failed opening leaves the sheet up, so the person can still choose another way.
            EXPECT_TRUE(shared.app.showsControl(copyButton));
            EXPECT_TRUE(shared.handedOut().isEmpty());
        }
        EXPECT_EQ(shared.app.quit(), 0) << shared.app.log().toStdString();
    }
}

} // namespace
} // namespace vistrel::test
