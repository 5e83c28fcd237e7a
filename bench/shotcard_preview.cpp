// Times the ShotCard screen's answer to an option change on a 48 MP photo: from the change (as a
// tap or a keystroke makes it, through the view model) to the next frame the window shows, and
// the part of that spent on the UI thread in the change itself (layout and bindings; the photo is
// a screen-sized texture that only moves). The screen is the app's own, loaded with the app's
// object graph in a window of a phone's shape.
//
//   vistrel_bench_shotcard_preview [-n RUNS] PHOTO
//
// One warm-up round, then RUNS rounds of every change; prints per change the median and the
// slowest time to the frame, the median time on the UI thread, and how many frames took longer
// than one 60 Hz frame (16.7 ms). A last row asks for a repaint without any change: what a frame
// of this window costs on the machine's renderer, whatever changed.
#include "app/AppComposition.h"
#include "app/tools/photo/PhotoLoader.h"
#include "app/tools/shotcard/ShotCardViewModel.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The load averages of the last 1, 5 and 15 minutes.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the event loop until `done` holds, or fails after ten seconds.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

struct Change {
    const char *name;
    std::function<void(vistrel::ShotCardViewModel &, int round)> apply;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    int runs = 20;
    if (arguments.size() >= 2 && arguments[0] == "-n") {
        runs = std::max(1, arguments[1].toInt());
        arguments = arguments.mid(2);
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: vistrel_bench_shotcard_preview [-n RUNS] PHOTO\n");
        return 2;
    }

    auto composition = vistrel::composeApp(vistrel::inMemoryDependencies());
    QQmlEngine engine;
    composition->attach(engine);
    QQuickWindow window;
    window.resize(430, 900);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Vistrel.ShotCard as ShotCard\n"
                      "StackView { anchors.fill: parent; initialItem: ShotCard.ShotCardView {} }",
                      QUrl(QStringLiteral("qrc:/ShotCardBench.qml")));
    std::unique_ptr<QObject> root(component.beginCreate(engine.rootContext()));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *stack = qobject_cast<QQuickItem *>(root.get());
    stack->setParentItem(window.contentItem());
    component.completeCreate();
    window.show();

    // A frame counts for a change only if it was synchronised with the scene after the change: on
    // the threaded render loop a frame already in flight may be swapped just after it.
    std::atomic<int> syncs{0};
    std::atomic<int> swappedSync{0}; // the sync number of the last frame swapped
    std::atomic<int> frames{0};
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window, [&] { ++syncs; }, Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            swappedSync = syncs.load();
            ++frames;
        },
        Qt::DirectConnection);
    auto *screen = stack->property("currentItem").value<QQuickItem *>();
    auto *model = screen->property("viewModel").value<vistrel::ShotCardViewModel *>();
    auto *loader = screen->property("loader").value<vistrel::PhotoLoader *>();
    if (!model || !loader) {
        std::fprintf(stderr, "no ShotCard screen\n");
        return 1;
    }
    model->setUserHandle(QStringLiteral("@lena.shoots"));
    loader->openFile(arguments[0]);
    if (!waitFor([&] { return loader->fullReady() && !loader->loading() && !model->isReadingMetadata(); })) {
        std::fprintf(stderr, "%s did not open\n", qPrintable(arguments[0]));
        return 1;
    }
    const QSize size = loader->photoSize();
    waitFor([&] { return frames > 2; });

    const QString longHandle(3000, QLatin1Char('m'));
    const std::vector<Change> changes{
        {"padding",
         [](auto &m, int r) {
             m.setPadding(QStringList{"none", "medium", "large"}[r % 3]);
         }},
        {"background", [](auto &m, int r) { m.setBackground(r % 2 ? QColor(Qt::black) : QColor(Qt::white)); }},
        {"alignment", [](auto &m, int r) { m.setCameraInfoAlignment(r % 2 ? "leading" : "trailing"); }},
        {"exif switch", [](auto &m, int r) { m.setShowExif(r % 2 == 0); }},
        {"handle keystroke",
         [](auto &m, int r) { m.setUserHandle(QStringLiteral("@lena.shoots") + QString(r % 8 + 1, 'x')); }},
        {"3000-character handle keystroke",
         [&](auto &m, int r) { m.setUserHandle(longHandle + QString(r % 8 + 1, 'x')); }},
        // The frame alone: what drawing the window costs whatever changed.
        {"no change (a repaint)", [&](auto &, int) { window.update(); }},
    };

    std::printf("photo %s, %dx%d; platform %s, scene graph %s; load before: %s\n\n",
                qPrintable(arguments[0].section('/', -1)), size.width(), size.height(),
                qPrintable(QGuiApplication::platformName()), qPrintable(QQuickWindow::sceneGraphBackend()),
                loadAverage().constData());
    std::printf(
        "| change | runs | to next frame ms: median (max) | on the UI thread ms: median | frames over 16.7 ms |\n");
    std::printf("| --- | --- | --- | --- | --- |\n");
    for (const Change &change : changes) {
        std::vector<double> toFrame, onUiThread;
        for (int round = 0; round <= runs; ++round) { // round 0 is the warm-up
            const int before = syncs;
            QElapsedTimer clock;
            clock.start();
            change.apply(*model, round);
            const double sync = double(clock.nsecsElapsed()) / 1e6;
            if (!waitFor([&] { return swappedSync > before; })) {
                std::fprintf(stderr, "%s: no frame\n", change.name);
                return 1;
            }
            const double frame = double(clock.nsecsElapsed()) / 1e6;
            if (round > 0) {
                toFrame.push_back(frame);
                onUiThread.push_back(sync);
            }
            // Let the window settle before the next change.
            QElapsedTimer idle;
            idle.start();
            while (idle.elapsed() < 50)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        const long over = std::count_if(toFrame.begin(), toFrame.end(), [](double ms) { return ms > 1000.0 / 60; });
        std::printf("| %s | %d | %.1f (%.1f) | %.2f | %ld |\n", change.name, runs, median(toFrame),
                    *std::max_element(toFrame.begin(), toFrame.end()), median(onUiThread), over);
        std::fflush(stdout);
    }
    std::printf("\nload after: %s\n", loadAverage().constData());
    return 0;
}
