// The app's own export path: a photo already decoded in memory, as a tool screen holds it,
// exported through the pipeline the tools' view models call (writeExport from the photo in memory),
// with the geometry of bench/run.sh's command-line jobs.
//
//   vistrel_bench_app TOOL PHOTO OUTDIR [--drawn]
//
// TOOL is grid (3x3), panorama (10 slides, the photo's own shape), square (16:9 band, white) or
// shotcard (default settings). The photo is decoded whole as the loader decodes it, then
// exported; run.sh times the whole process, as the peers' jobs include their decode. --drawn
// takes the way that draws the picture whole before encoding it (the square and ShotCard before
// they were streamed), to compare. Prints the phases' wall times on standard error.
#include "core/tools/grid/GridLayoutOption.h"
#include "core/tools/panorama/PanoramaDefaultsStorage.h"
#include "core/tools/square/SquareBorderDirection.h"
#include "core/tools/viewport/CropViewport.h"
#include "media/BundledFonts.h"
#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/export/ExportPipeline.h"
#include "media/shotcard/ShotCardExport.h"
#include "media/shotcard/ShotCardMetadataReader.h"
#include "media/shotcard/ShotCardRenderer.h"
#include "media/tools/GridTiles.h"
#include "media/tools/PanoramaSlices.h"
#include "media/tools/PhotoRegion.h"
#include "media/tools/SquareImage.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

using namespace vistrel;

// The photo in an editing window of that size (or `aspect`'s shape), unzoomed and centred.
ViewportPlacement placementFor(const Size &photo, double aspect, std::optional<Size> window = std::nullopt)
{
    CropViewport viewport;
    viewport.resetTransform(photo);
    viewport.updateViewport(window.value_or(Size{1000, 1000 / aspect}));
    return viewport.placement();
}

QList<QUrl> write(const QImage &pixels, const ExportPlan &plan, const QString &featureName)
{
    return writeExport({ImageSource{pixels, {}}, plan, {}}, {featureName, {}}).files;
}

QList<QUrl> exportPhoto(const QString &tool, const QImage &photo, const QByteArray &bytes, bool drawn)
{
    const Size size = photoSize(photo);
    if (tool == QLatin1String("grid")) {
        const auto layout = GridLayoutOption::r3x3;
        // As the grid's view model: the tiles cut (views, for the share sheet), then written.
        const auto tiles = generateGridTiles(photo, placementFor(size, canvasAspectRatio(layout)), layout);
        const std::vector<Rect> &cut = tiles.plan.tiles;
        return write(photo, regionPlan({cut.rbegin(), cut.rend()}), QStringLiteral("grid"));
    }
    if (tool == QLatin1String("panorama")) {
        const auto slices = generatePanoramaSlices(photo, placementFor(size, 1, size), PanoramaPartCount::ten);
        return write(photo, regionPlan(slices.plan.slides), QStringLiteral("panorama"));
    }
    if (tool == QLatin1String("square")) {
        const auto direction = SquareBorderDirection::horizontal;
        const auto placement = placementFor(size, canvasAspectRatio(SquareAspectRatio::r16x9, direction));
        const SquareBorderColor white = SquareBorderColor::white();
        if (!drawn) {
            // As the square's view model: streamed from the photo's rows when the band allows.
            if (const auto canvas = squareCanvas(photo, planSquareComposition(size, placement, direction), white))
                return write(photo, {{*canvas}}, QStringLiteral("square"));
            std::fprintf(stderr, "not streamed: drawn whole\n");
        }
        const SquareImage square = generateSquareImage(photo, placement, direction, white);
        return square.image ? write(*square.image, ExportPlan::whole(square.image->size()), QStringLiteral("square"))
                            : QList<QUrl>();
    }
    if (tool == QLatin1String("shotcard")) {
        registerBundledFonts();
        const ShotCardMetadata metadata = extractShotCardMetadata(byteView(bytes));
        if (!drawn)
            return exportShotCard(photo, metadata, {}, bytes).files;
        const auto card = ShotCardRenderer::renderShotCardImage(photo, metadata, {});
        if (!card)
            return {};
        ExportJob job{ImageSource{*card, {}}, ExportPlan::whole(card->size()), {}};
        job.sink.tags = shotCardTags(bytes);
        return writeExport(job, {QStringLiteral("shotcard"), {}}).files;
    }
    std::fprintf(stderr, "unknown tool %s\n", qPrintable(tool));
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s grid|panorama|square|shotcard PHOTO OUTDIR [--drawn]\n", argv[0]);
        return 2;
    }
    const bool drawn = argc > 4 && std::strcmp(argv[4], "--drawn") == 0;
    // The exports land below OUTDIR: it plays the cache folder.
    qputenv("XDG_CACHE_HOME", argv[3]);
    QGuiApplication application(argc, argv); // the ShotCard strip draws text

    QElapsedTimer clock;
    clock.start();
    const PhotoFileBytes file = readPhotoFileBytes(QString::fromLocal8Bit(argv[2]));
    DecodeOptions whole; // as the loader decodes it: on every core
    whole.threads = QThread::idealThreadCount();
    const DecodeResult decoded = file.bytes ? decodePhoto(*file.bytes, whole) : DecodeResult{};
    if (!decoded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], qPrintable(decoded.error));
        return 3;
    }
    const qint64 decodeTime = clock.restart();
    const QList<QUrl> files = exportPhoto(QString::fromLocal8Bit(argv[1]), decoded.photo->image, *file.bytes, drawn);
    std::fprintf(stderr, "decode %lld ms, export %lld ms, %lld files\n", decodeTime, clock.elapsed(),
                 qint64(files.size()));
    return files.isEmpty() ? 1 : 0;
}
