// Times opening a photo the way a tool screen does, through PhotoLoader: from the pick to the
// first frame on the canvas (previewReady) and to the full-resolution photo the export cuts
// (photoReady). One warm-up per photo (the file then comes from the page cache, as a photo the
// user just looked at does), then RUNS timed opens; prints the median, fastest and slowest.
//
//   vistrel_bench_open [-n RUNS] [--decode] PHOTO...
//
// --decode times the steps alone instead, on this thread, from the bytes in memory: a full decode, a
// reduced decode as the loader asks for it (the DCT-scaled decode of a JPEG; the other formats have
// none, so theirs is a full decode and a scale), and the scale of its result to the preview.
#include "app/tools/photo/PhotoLoadJob.h"
#include "app/tools/photo/PhotoLoader.h"
#include "core/storage/MemoryPreferenceStore.h"
#include "media/ImageDecoder.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>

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
