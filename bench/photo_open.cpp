// Times opening a photo the way a tool screen does, through PhotoLoader: from the pick to the
// first frame on the canvas (previewReady) and to the full-resolution photo the export cuts
// (photoReady). One warm-up per photo (the file then comes from the page cache, as a photo the
// user just looked at does), then RUNS timed opens; prints the median, fastest and slowest.
//
//   vistrel_bench_open [-n RUNS] PHOTO...
#include "app/tools/photo/PhotoLoader.h"
#include "core/storage/MemoryPreferenceStore.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Timing {
    double firstFrame = 0; // seconds
    double full = 0;
    QSize size;
};

std::optional<Timing> openOnce(const QString &path)
{
    vistrel::PhotoLoader loader(std::make_shared<vistrel::MemoryPreferenceStore>());
    Timing timing;
    bool failed = false;
    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&loader, &vistrel::PhotoLoader::previewReady, &loop, [&] {
        timing.firstFrame = double(clock.nsecsElapsed()) / 1e9;
        timing.size = loader.photoSize();
    });
    QObject::connect(&loader, &vistrel::PhotoLoader::photoReady, &loop, [&] {
        timing.full = double(clock.nsecsElapsed()) / 1e9;
        loop.quit();
    });
    QObject::connect(&loader, &vistrel::PhotoLoader::loadFailed, &loop, [&](const QString &reason) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        failed = true;
        loop.quit();
    });
    clock.start();
    loader.openFile(path);
    loop.exec();
    if (failed)
        return std::nullopt;
    return timing;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    int runs = 5;
    if (arguments.size() >= 2 && arguments[0] == "-n") {
        runs = std::max(1, arguments[1].toInt());
        arguments = arguments.mid(2);
    }
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: vistrel_bench_open [-n RUNS] PHOTO...\n");
        return 2;
    }

    std::printf("| photo | size | runs | first frame median s (min-max) | full photo median s (min-max) |\n");
    std::printf("| --- | --- | --- | --- | --- |\n");
    for (const QString &path : arguments) {
        if (!openOnce(path)) // warm-up
            return 1;
        std::vector<double> first, full;
        QSize size;
        for (int run = 0; run < runs; ++run) {
            const auto timing = openOnce(path);
            if (!timing)
                return 1;
            first.push_back(timing->firstFrame);
            full.push_back(timing->full);
            size = timing->size;
        }
        std::printf("| %s | %dx%d | %d | %.3f (%.3f-%.3f) | %.3f (%.3f-%.3f) |\n", qPrintable(path.section('/', -1)),
                    size.width(), size.height(), runs, median(first), *std::min_element(first.begin(), first.end()),
                    *std::max_element(first.begin(), first.end()), median(full),
                    *std::min_element(full.begin(), full.end()), *std::max_element(full.begin(), full.end()));
        std::fflush(stdout);
    }
    return 0;
}
