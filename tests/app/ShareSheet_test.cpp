// The share sheet as a user drives it: each way of closing it, each action, in an offscreen window.
#include "app/AppComposition.h"
#include "services/share/NativeShareSheet.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vistrel {
namespace {

// Stands in for the desktop: each call is noted in a list and reported as a success, so a case can
// compare exactly which files were handed over and how often, without a file manager or a real
// drag.
class RecordingShareActions final : public ShareActions {
public:
    void showInFileManager(const QList<QUrl> &files, std::function<void(bool)> answered) override
    {
        shown << files;
        // The answer comes before this call returns, so whatever the sheet does on success runs
        // inside the click that asked for it.
        answered(true);
    }
    bool open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    Qt::DropAction drag(QObject *, QMimeData *data) override
    {
        dragged << data->urls();
        // The raw pointer is taken over here, so the addresses are copied out on the line before;
        // read after this, `data` would dangle.
        delete data;
        return Qt::CopyAction;
    }
    QList<QList<QUrl>> shown;
    QList<QUrl> opened;
    QList<QList<QUrl>> dragged;
};

class ShareSheetTest : public ::testing::Test {
public: // the cases' lambdas drive the sheet through it
    // The order matters: PATH is replaced before the app is composed, the engine is attached
    // before a scene importing Vistrel.Share is built, and the model and items are set only once
    // the sheet exists.
    void SetUp() override
    {
        // Only a stand-in kdeconnect-cli, when a test writes one, is ever found.
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        composition = composeApp(inMemoryDependencies());
        engine = std::make_unique<QQmlEngine>();
        composition->attach(*engine);
        window.resize(480, 640);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        QQmlComponent component(engine.get());
        component.setData("import QtQuick\nimport Vistrel.Share\n"
                          "Item { width: 480; height: 640; ShareSheet { objectName: \"sheet\" } }",
                          QUrl(QStringLiteral("qrc:/test/Scene.qml")));
        m_scene.reset(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_NE(m_scene, nullptr) << component.errorString().toStdString();
        // This sets the visual parent alone, which makes the scene appear in the window; m_scene
        // stays the owner.
        m_scene->setParentItem(window.contentItem());
        sheet = m_scene->findChild<QObject *>(QStringLiteral("sheet"));
        ASSERT_NE(sheet, nullptr);
        actions = std::make_shared<RecordingShareActions>();
        // The scene is the model's QObject parent and deletes it, so `model` must not be deleted
        // by hand or used after TearDown resets m_scene.
        model = new NativeShareSheet(actions, composition->environment().share, m_scene.get());
        // Small real pictures, so that the thumbnails decode.
        for (const char *name : {"slide-1.jpg", "slide-2.jpg", "slide-3.jpg"}) {
            const QString path = m_files.filePath(QLatin1String(name));
            QImage picture(64, 32, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(path, "JPEG"));
            // The order of this list is the posting order that the copy, folder, drag and phone
            // cases compare with.
            slides << QUrl::fromLocalFile(path);
        }
        sheet->setProperty("model", QVariant::fromValue(model));
        sheet->setProperty("items", QVariant::fromValue(slides));
    }
    void TearDown() override
    {
        // The scene goes first, taking sheet and model with it while engine, composition and
        // window still live. GoogleTest runs TearDown even when an ASSERT has cut SetUp short, so
        // PATH is restored then too.
        m_scene.reset();
        qputenv("PATH", m_savedPath);
    }

    void present()
    {
        // wait() counts only signals that arrive while it runs, so this relies on `opened` coming
        // from the event loop after present() has returned. A failed ASSERT in a helper leaves the
        // helper, not the case that called it.
        QSignalSpy opened(sheet, SIGNAL(opened()));
        QMetaObject::invokeMethod(sheet, "present");
        ASSERT_TRUE(opened.wait(5000));
    }
    QObject *phones() const { return sheet->property("phones").value<QObject *>(); }
    // Presents the sheet and waits until the phones are listed.
    void presentWithPhones()
    {
        // The spy has to exist before present(), which runs the event loop itself: the listing may
        // finish while the sheet is still opening. That is why the count is looked at first and
        // wait() is only the fallback.
        QSignalSpy listed(phones(), SIGNAL(listed()));
        present();
        ASSERT_TRUE(listed.count() > 0 || listed.wait(10000));
        // Gives work queued by the listing a turn before the caller looks for phone buttons.
        QCoreApplication::processEvents();
    }
    // A control of the sheet by its objectName, delegates included (they are child items only).
    QQuickItem *control(const QString &name) const
    {
        // Searches breadth first from the sheet's content item along visual children, so the match
        // nearest the top wins. A name that is nowhere gives null, which cases also use to check
        // that a control is absent.
        QList<QQuickItem *> pending{sheet->property("contentItem").value<QQuickItem *>()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item)
                continue;
            if (item->objectName() == name)
                return item;
            pending << item->childItems();
        }
        return nullptr;
    }
    void click(const QString &name)
    {
        QQuickItem *item = control(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The click is sent to a point in the window, not to the item, so a hidden control would
        // let it fall on something else and fail in a confusing way.
        ASSERT_TRUE(item->isVisible()) << name.toStdString();
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    // The rows' file names as drawn, top to bottom.
    QStringList listedNames() const
    {
        QStringList names;
        auto *list = control(QStringLiteral("fileList"));
        for (int index = 0; list && index < list->property("count").toInt(); ++index) {
            QQuickItem *row = nullptr;
            // The list gives null for a row whose item it has not created; that row adds no name,
            // and the comparison in the case then fails.
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
            // The visible texts of the row at any depth, but for its buttons' labels.
            std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
                for (QQuickItem *child : item->childItems()) {
                    // Skipping before the recursion leaves out the button's whole subtree, so its
                    // label is never reached. Any other visible text in a row would be returned as
                    // an extra name.
                    if (child->inherits("QQuickAbstractButton"))
                        continue;
                    if (child->inherits("QQuickText") && child->isVisible())
                        names << child->property("text").toString();
                    collect(child);
                }
            };
            if (row)
                collect(row);
        }
        return names;
    }
    // Has to run before the sheet looks for phones, so cases call it ahead of presentWithPhones().
    void writeStandIn(const QByteArray &script)
    {
        const QString path = m_bin.filePath(QStringLiteral("kdeconnect-cli"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        // Closed before anyone starts it: Linux refuses to execute a file that is still open for
        // writing.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QTemporaryDir m_bin;
    QTemporaryDir m_files;
    QList<QUrl> slides;
    std::unique_ptr<AppComposition> composition;
    std::unique_ptr<QQmlEngine> engine;
    QQuickWindow window;
    // Both raw pointers belong to the scene and dangle once it is reset.
    QObject *sheet = nullptr;
    NativeShareSheet *model = nullptr;
    std::shared_ptr<RecordingShareActions> actions;

private:
    std::unique_ptr<QQuickItem> m_scene;
    QByteArray m_savedPath;
};

TEST_F(ShareSheetTest, ListsTheFilesInPostingOrder)
{
    present();
    EXPECT_EQ(listedNames(), (QStringList{"slide-1.jpg", "slide-2.jpg", "slide-3.jpg"}));
    EXPECT_FALSE(control(QStringLiteral("phone_abc")));
}

// Every way of closing is the one dismissal, once for each presentation.
TEST_F(ShareSheetTest, EachWayOfClosingDismissesOnce)
{
    struct Case {
        const char *name;
        std::function<void(ShareSheetTest &)> close;
    };
    // The Enter and Space entries name no button: they rely on Copy having the focus as soon as
    // the sheet opens, which TabReachesTheActionsInOrder checks.
    const Case cases[] = {
        {"Escape", [](ShareSheetTest &test) { QTest::keyClick(&test.window, Qt::Key_Escape); }},
        {"close button", [](ShareSheetTest &test) { test.click(QStringLiteral("closeButton")); }},
        {"click outside",
         [](ShareSheetTest &test) {
             // The point is halfway across the 480 wide window and 10 below its top, so the sheet
             // must leave that strip uncovered.
             QTest::mouseClick(&test.window, Qt::LeftButton, {}, {240, 10});
         }},
        {"Copy", [](ShareSheetTest &test) { test.click(QStringLiteral("copyButton")); }},
        {"Copy with Enter", [](ShareSheetTest &test) { QTest::keyClick(&test.window, Qt::Key_Return); }},
        {"Copy with Space", [](ShareSheetTest &test) { QTest::keyClick(&test.window, Qt::Key_Space); }},
        {"Show in Folder", [](ShareSheetTest &test) { test.click(QStringLiteral("showInFolderButton")); }},
        {"Open", [](ShareSheetTest &test) { test.click(QStringLiteral("openButton1")); }},
        {"drag out",
         [](ShareSheetTest &test) {
             QQuickItem *list = test.control(QStringLiteral("fileList"));
             ASSERT_NE(list, nullptr);
             const QPoint start = list->mapToScene(QPointF(40, 20)).toPoint();
             QTest::mousePress(&test.window, Qt::LeftButton, {}, start);
             // Six moves of 10 each way lead from `start` to start + (60, 60), the point of
             // release, so the pointer travels gradually as in a real drag.
             for (int step = 1; step <= 6; ++step)
                 QTest::mouseMove(&test.window, start + QPoint(step * 10, step * 10));
             QTest::mouseRelease(&test.window, Qt::LeftButton, {}, start + QPoint(60, 60));
         }},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QSignalSpy dismissed(sheet, SIGNAL(dismissed()));
        // The second round shows that a dismissed sheet can be presented again. The spy is new for
        // each case but spans both rounds, so the count must equal the round's number.
        for (int presentation = 1; presentation <= 2; ++presentation) {
            present();
            testCase.close(*this);
            // Some ways close within the call and others later, so a signal already counted must
            // be accepted before waiting for one.
            ASSERT_TRUE(dismissed.count() == presentation || dismissed.wait(5000));
            EXPECT_FALSE(sheet->property("visible").toBool());
            // Nothing after the close counts again.
            QTest::keyClick(&window, Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(dismissed.count(), presentation);
        }
    }
    // The recorder is shared by all the cases, and each ran twice: two folder requests with all
    // three files, two openings of the second file and two drags. The entries after the Copy ones
    // must leave the clipboard alone for this to hold.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), slides);
    EXPECT_EQ(actions->shown, (QList<QList<QUrl>>{slides, slides}));
    EXPECT_EQ(actions->opened, (QList<QUrl>{slides[1], slides[1]}));
    EXPECT_EQ(actions->dragged, (QList<QList<QUrl>>{slides, slides}));
}

TEST_F(ShareSheetTest, TabReachesTheActionsInOrder)
{
    present();
    QStringList order;
    for (int step = 0; step < 6; ++step) {
        // The name is noted before Tab is pressed, so the first entry is where the focus lies on
        // opening.
        order << window.activeFocusItem()->objectName();
        QTest::keyClick(&window, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"copyButton", "showInFolderButton", "closeButton", "openButton0", "openButton1",
                                  "openButton2"}));
}

TEST_F(ShareSheetTest, SendToPhoneAppearsForAReachablePhoneAndClosesTheSheetWhenSent)
{
    const QString log = m_bin.filePath(QStringLiteral("shared"));
    // For -a the script prints one phone, id `abc` and the rest of the line as its name, which
    // gives the button phone_abc and the text "Send to Pixel 7". For -d it appends its fourth
    // argument to the log.
    writeStandIn("case \"$1\" in\n-a) echo 'abc Pixel 7' ;;\n-d) echo \"$4\" >> '" + QFile::encodeName(log) +
                 "' ;;\nesac\n");
    QSignalSpy dismissed(sheet, SIGNAL(dismissed()));
    presentWithPhones();
    ASSERT_NE(control(QStringLiteral("phone_abc")), nullptr);
    EXPECT_EQ(control(QStringLiteral("phone_abc"))->property("text").toString(), QStringLiteral("Send to Pixel 7"));
    click(QStringLiteral("phone_abc"));
    ASSERT_TRUE(dismissed.wait(10000));
    QFile shared(log);
    ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
    // One line per file in posting order shows that the tool ran once for each file and that all
    // had been sent before the sheet closed.
    EXPECT_EQ(QString::fromUtf8(shared.readAll()), slides[0].toLocalFile() + QLatin1Char('\n') +
                                                       slides[1].toLocalFile() + QLatin1Char('\n') +
                                                       slides[2].toLocalFile() + QLatin1Char('\n'));
}

TEST_F(ShareSheetTest, AFailedSendStaysOpenAndSaysWhy)
{
    // The phone is listed as usual but every send exits with 1, so the message names the first
    // file.
    writeStandIn("case \"$1\" in\n-a) echo 'abc Pixel' ;;\n-d) exit 1 ;;\nesac\n");
    QSignalSpy dismissed(sheet, SIGNAL(dismissed()));
    presentWithPhones();
    QSignalSpy failed(phones(), SIGNAL(failed()));
    click(QStringLiteral("phone_abc"));
    ASSERT_TRUE(failed.wait(10000));
    QQuickItem *status = control(QStringLiteral("phoneStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->property("text").toString(), QStringLiteral("Could not send slide-1.jpg to Pixel."));
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_EQ(dismissed.count(), 0);
}

} // namespace
} // namespace vistrel
