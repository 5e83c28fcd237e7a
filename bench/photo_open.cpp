// Times opening a photo the way a tool screen does, through PhotoLoader: from the pick to the
// first frame on the canvas (previewReady) and to the full-resolution photo the export cuts
// (photoReady). One warm-up per photo (the file then comes from the page cache, as a photo the
// user just looked at does), then RUNS timed opens; prints the median, fastest and slowest, and
// the median CPU time the process spent on each (what the clock shows on an otherwise idle machine
// for the first frame, which one worker decodes alone).
//
//   vistrel_bench_open [-n RUNS] [--decode] PHOTO...
//
// --decode times the steps alone instead, on this thread, from the bytes in memory: a full decode, a
// reduced decode as the loader asks for it (the DCT-scaled decode of a JPEG; the other formats have
// none, so theirs is a full decode and a scale), and the scale of its result to the preview.
#include "app/tools/photo/PhotoLoadJob.h"
#include "app/tools/photo/PhotoLoader.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/codecs/ImageDecoder.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <vector>

namespace {

struct Timing {
    double firstFrame = 0; // seconds on the clock
    double full = 0;
    double firstFrameCpu = 0; // seconds of CPU time of the whole process (every thread)
    double fullCpu = 0;
    QSize size;
};

// CPU time of the process so far. Until the first frame only the worker decodes (the UI thread
// waits), so on a busy machine this is near what the clock shows on a quiet one.
double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::optional<Timing> openOnce(const QString &path)
{
    vistrel::PhotoLoader loader(std::make_shared<vistrel::MemoryPreferenceStore>());
    Timing timing;
    bool failed = false;
    QElapsedTimer clock;
    double cpuAtPick = 0;
    QEventLoop loop;
    QObject::connect(&loader, &vistrel::PhotoLoader::previewReady, &loop, [&] {
        timing.firstFrame = double(clock.nsecsElapsed()) / 1e9;
        timing.firstFrameCpu = processCpuSeconds() - cpuAtPick;
        timing.size = loader.photoSize();
    });
    QObject::connect(&loader, &vistrel::PhotoLoader::photoReady, &loop, [&] {
        timing.full = double(clock.nsecsElapsed()) / 1e9;
        timing.fullCpu = processCpuSeconds() - cpuAtPick;
        loop.quit();
    });
    QObject::connect(&loader, &vistrel::PhotoLoader::loadFailed, &loop, [&](const QString &reason) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        failed = true;
        loop.quit();
    });
    cpuAtPick = processCpuSeconds();
    clock.start();
    loader.openFile(path);
    loop.exec();
    if (failed)
        return std::nullopt;
    return timing;
}

// Seconds of one decode of the bytes, or a negative number when it fails.
double decodeOnce(const QByteArray &bytes, QSize previewSize, QImage *decoded = nullptr)
{
    vistrel::DecodeOptions options;
    options.previewSize = previewSize;
    QElapsedTimer clock;
    clock.start();
    vistrel::DecodeResult result = vistrel::decodePhoto(bytes, options);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return -1;
    }
    if (decoded)
        *decoded = std::move(result.photo->image);
    return seconds;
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
    const bool decodeOnly = !arguments.isEmpty() && arguments[0] == "--decode";
    if (decodeOnly)
        arguments.removeFirst();
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: vistrel_bench_open [-n RUNS] [--decode] PHOTO...\n");
        return 2;
    }

    if (decodeOnly) {
        std::printf("| photo | runs | full decode s | reduced decode s | scale to preview s |\n");
        std::printf("| --- | --- | --- | --- | --- |\n");
        for (const QString &path : arguments) {
            const vistrel::PhotoFileBytes file = vistrel::readPhotoFileBytes(path);
            if (!file.bytes) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.error));
                return 1;
            }
            const QSize request = vistrel::reducedDecodeRequest(QImageReader(path).size());
            std::vector<double> full, reduced, scale;
            for (int run = 0; run <= runs; ++run) { // the first round is the warm-up
                QImage decoded;
                full.push_back(decodeOnce(*file.bytes, {}));
                reduced.push_back(decodeOnce(*file.bytes, request, &decoded));
                if (full.back() < 0 || reduced.back() < 0)
                    return 1;
                QElapsedTimer clock;
                clock.start();
                const QImage preview = vistrel::previewOf(decoded);
                scale.push_back(double(clock.nsecsElapsed()) / 1e9);
            }
            for (auto *times : {&full, &reduced, &scale})
                times->erase(times->begin());
            std::printf("| %s | %d | %.3f | %.3f | %.3f |\n", qPrintable(path.section('/', -1)), runs, median(full),
                        median(reduced), median(scale));
            std::fflush(stdout);
        }
        return 0;
    }

    std::printf("| photo | size | runs | first frame s: median (min-max) | full photo s: median (min-max) "
                "| first frame CPU s | full photo CPU s |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- |\n");
    for (const QString &path : arguments) {
        if (!openOnce(path)) // warm-up
            return 1;
        std::vector<double> first, full, firstCpu, fullCpu;
        QSize size;
        for (int run = 0; run < runs; ++run) {
            const auto timing = openOnce(path);
            if (!timing)
                return 1;
            first.push_back(timing->firstFrame);
            full.push_back(timing->full);
            firstCpu.push_back(timing->firstFrameCpu);
            fullCpu.push_back(timing->fullCpu);
            size = timing->size;
        }
        const auto spread = [](const std::vector<double> &v) {
            return QString::asprintf("%.3f (%.3f-%.3f)", median(v), *std::min_element(v.begin(), v.end()),
                                     *std::max_element(v.begin(), v.end()));
        };
        std::printf("| %s | %dx%d | %d | %s | %s | %.3f | %.3f |\n", qPrintable(path.section('/', -1)), size.width(),
                    size.height(), runs, qPrintable(spread(first)), qPrintable(spread(full)), median(firstCpu),
                    median(fullCpu));
        std::fflush(stdout);
    }
    return 0;
}
