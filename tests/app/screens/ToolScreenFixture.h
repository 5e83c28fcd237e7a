#pragma once
// Loads a tool screen offscreen the way Home pushes it, on an object graph whose exports write real
// JPEG files and whose photo library is a stand-in the test answers. Fails on any QML warning.

#include "app/AppComposition.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/export/ExportFolders.h"
#include "media/export/ExportPipeline.h"
#include "app/tools/photo/PhotoLoader.h"
#include "app/tools/frame/CropViewportModel.h"
#include "app/tools/frame/ToolViewModel.h"
#include "support/RecordingAnalytics.h"
#include "support/QtTryInGTest.h"

#include <QImage>
#include <QEventLoop>
#include <QImageReader>
#include <QTimer>
#include <QPainter>
#include <QWheelEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace vistrel::test {

namespace screens_fixture {

inline QStringList capturedWarnings;
inline QStringList expectedWarnings; // parts of warnings a test causes on purpose
inline QtMessageHandler previousHandler = nullptr;

inline void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool expected = std::any_of(expectedWarnings.cbegin(), expectedWarnings.cend(),
                                      [&](const QString &part) { return message.contains(part); });
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !expected)
        screens_fixture::capturedWarnings.append(message);
    if (screens_fixture::previousHandler)
        screens_fixture::previousHandler(type, context, message);
}

} // namespace screens_fixture

class ToolScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the tool screen (GridView, PanoramaView, SquareCropView or ShotCardView, from its
    // tool's module) in a phone-sized window and waits until it has laid out.
    QQuickItem *openScreen(const QString &name);

    template <typename Model> Model *viewModel() const { return screen->property("viewModel").value<Model *>(); }
    PhotoLoader *loader() const { return screen->property("loader").value<PhotoLoader *>(); }
    CropViewportModel *viewport() const { return screen->property("viewport").value<CropViewportModel *>(); }

    // A PNG of width × height in the test's folder: blocks of colour that differ from their
    // neighbours, so a crop one pixel off shows in every tile.
    QString writePhoto(const QString &name, int width, int height);
    // Opens the file through the screen's loader (the path the file dialog and a drop take) and
    // waits for the full-resolution photo.
    void openPhoto(const QString &path);
    // Waits until the loader holds a full-resolution photo and has nothing else loading.
    bool waitForFullPhoto();
    // Lets the window lay out what the last change moved: a layout places its items when the
    // window next polishes, which one turn of the event loop does not always reach.
    void settle();
    // Runs a share or save as the buttons do and waits until the export has been delivered.
    void exportAs(const char *action);

    QQuickItem *item(const char *name) const;
    QObject *object(const char *name) const;
    static void click(QObject *button) { QMetaObject::invokeMethod(button, "clicked"); }
    // A drag with the left button from one window point to another, in small steps as a hand moves.
    void drag(QPointF from, QPointF to);
    void wheel(QPointF at, int angleDelta);
    // The centre of an item in window coordinates.
    QPointF centreOf(QQuickItem *target) const;
    // A warning the test causes on purpose (a decoder's complaint about a broken file).
    static void expectWarning(const QString &part) { screens_fixture::expectedWarnings.append(part); }

    ScopedRecordingAnalytics analytics;
    QTemporaryDir folder;
    QList<QUrl> libraryFiles;
    std::function<void(bool)> libraryCompletion;
    std::unique_ptr<AppComposition> composition;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QObject> screenObject;
    QQuickItem *screen = nullptr;
};

// Decodes an image file as it is stored; a null image when it cannot be read.
inline void ToolScreenFixture::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    screens_fixture::capturedWarnings.clear();
    screens_fixture::expectedWarnings.clear();
    screens_fixture::previousHandler = qInstallMessageHandler(screens_fixture::captureWarnings);

    AppDependencies dependencies = inMemoryDependencies();
    // Reduced motion: option changes reshape the canvas at once instead of over an animation.
    dependencies.desktop = std::make_unique<FixedDesktopAppearance>(false, true);
    dependencies.exportTarget.write = writeExport;
    dependencies.exportTarget.saveToLibrary = [this](const QList<QUrl> &files, std::function<void(bool)> completion) {
        libraryFiles = files;
        libraryCompletion = std::move(completion);
    };
    composition = composeApp(std::move(dependencies));
    engine = std::make_unique<QQmlEngine>();
    composition->attach(*engine);
    QObject::connect(engine.get(), &QQmlEngine::warnings, [](const QList<QQmlError> &warnings) {
        for (const auto &warning : warnings)
            screens_fixture::capturedWarnings.append(warning.toString());
    });
}

inline void ToolScreenFixture::TearDown()
{
    screenObject.reset();
    window.reset();
    engine.reset();
    composition.reset();
    qInstallMessageHandler(screens_fixture::previousHandler);
    EXPECT_TRUE(screens_fixture::capturedWarnings.isEmpty())
        << screens_fixture::capturedWarnings.join(QLatin1Char('\n')).toStdString();
}

inline QQuickItem *ToolScreenFixture::openScreen(const QString &name)
{
    window = std::make_unique<QQuickWindow>();
    window->resize(400, 800);
    QQmlComponent component(engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Vistrel.Grid as Tools\n"
                                     "import Vistrel.Panorama as Tools\nimport Vistrel.Square as Tools\n"
                                     "import Vistrel.ShotCard as Tools\n"
                                     "StackView { anchors.fill: parent; initialItem: Tools.%1 {} }")
                          .arg(name)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/ToolScreenTest.qml")));
    QObject *created = component.beginCreate(engine->rootContext());
    EXPECT_NE(created, nullptr) << component.errorString().toStdString();
    if (!created)
        return nullptr;
    auto *stack = qobject_cast<QQuickItem *>(created);
    stack->setParentItem(window->contentItem());
    component.completeCreate();
    screenObject.reset(created);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    screen = stack->property("currentItem").value<QQuickItem *>();
    EXPECT_NE(screen, nullptr);
    return screen;
}

inline QString ToolScreenFixture::writePhoto(const QString &name, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    QPainter painter(&photo);
    const int block = 8;
    for (int y = 0; y < height; y += block) {
        for (int x = 0; x < width; x += block)
            painter.fillRect(x, y, block, block, QColor::fromHsv((x * 7 + y * 13) % 360, 200, 80 + (x + y) % 160));
    }
    painter.end();
    const QString path = folder.filePath(name);
    EXPECT_TRUE(photo.save(path, "PNG"));
    return path;
}

inline bool ToolScreenFixture::waitForFullPhoto()
{
    const auto done = [this] { return loader()->fullReady() && !loader()->loading(); };
    if (done())
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(loader(), &PhotoLoader::fullReadyChanged, &loop, check);
    QObject::connect(loader(), &PhotoLoader::loadingChanged, &loop, check);
    QObject::connect(loader(), &PhotoLoader::loadFailed, &loop, &QEventLoop::quit);
    timeout.start(10000);
    loop.exec();
    return done();
}

inline void ToolScreenFixture::openPhoto(const QString &path)
{
    QSignalSpy failed(loader(), &PhotoLoader::loadFailed);
    loader()->openUrl(QUrl::fromLocalFile(path));
    const bool loaded = waitForFullPhoto();
    ASSERT_TRUE(failed.isEmpty()) << failed.first().first().toString().toStdString();
    ASSERT_TRUE(loaded) << "the photo did not load";
    settle();
}

inline void ToolScreenFixture::settle()
{
    QCoreApplication::processEvents();
    // The window polishes its layouts before it renders a frame.
    QSignalSpy rendered(window.get(), &QQuickWindow::frameSwapped);
    window->update();
    EXPECT_TRUE(rendered.wait(5000)) << "the window rendered no frame";
}

inline void ToolScreenFixture::exportAs(const char *action)
{
    QObject *model = screen->property("viewModel").value<QObject *>();
    ASSERT_NE(model, nullptr);
    QSignalSpy finished(model, SIGNAL(exportFinished()));
    const ToolViewModel::Action exportAction =
        qstrcmp(action, "share") == 0 ? ToolViewModel::Share : ToolViewModel::Save;
    QMetaObject::invokeMethod(screen, "requestExport", Q_ARG(QVariant, int(exportAction)));
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(20000)) << action << " did not finish";
    QCoreApplication::processEvents();
}

inline QQuickItem *ToolScreenFixture::item(const char *name) const
{
    std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *root) -> QQuickItem * {
        if (root->objectName() == QLatin1String(name))
            return root;
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = find(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem *found = find(window->contentItem());
    if (!found && window->contentItem()->parentItem())
        found = find(window->contentItem()->parentItem()); // the popups' overlay
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QObject *ToolScreenFixture::object(const char *name) const
{
    QObject *found = screen->findChild<QObject *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void ToolScreenFixture::drag(QPointF from, QPointF to)
{
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from.toPoint());
    const int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        const QPointF at = from + (to - from) * step / steps;
        QTest::mouseMove(window.get(), at.toPoint(), 16);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to.toPoint(), 16);
    QCoreApplication::processEvents();
}

inline void ToolScreenFixture::wheel(QPointF at, int angleDelta)
{
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Notches a fifth of a second apart, as a hand turns a wheel: a list scrolls by each of them.
    static ulong time = 0;
    event.setTimestamp(time += 200);
    QCoreApplication::sendEvent(window.get(), &event);
    QCoreApplication::processEvents();
}

inline QPointF ToolScreenFixture::centreOf(QQuickItem *target) const
{
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
}

inline QImage readImage(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

inline QImage readImage(const QUrl &file) { return readImage(file.toLocalFile()); }

} // namespace vistrel::test
