/*
 * Builds the upright picture of a grid image by decoding its tiles on several threads. The grid's
 * boxes give a layout, a copy of the file has the tiles' hidden flags cleared, and one libheif
 * context measures where each tile goes. Workers then draw tile indexes from one shared counter,
 * each decoding through its own context, turning the small part and copying it into the shared
 * output. An empty result leaves the file to another decode, while a result with an error text is
 * a final answer.
 */
#include "media/codecs/heif/HeifGridDecoder.h"

#include "media/codecs/heif/HeifGridLayout.h"
#include "media/codecs/heif/HeifHandles.h"

#include <QRect>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace vistrel {

namespace {

// Where a tile's pixels go in the grid's picture (before its transformations).
struct TilePlace {
    // The tile's item ID, good in every context opened on the same bytes; image handles belong to
    // one context and are fetched anew by each worker.
    std::uint32_t item = 0;
    QRect area; // clipped to the picture
};

// A context of its own for each thread: libheif's contexts are not shared between decodes here.
HeifContextPtr openContext(const std::string &file)
{
    // The context reads straight from FILE's memory, so that string must outlive the returned
    // pointer and must not change. A failed allocation and a failed read both give an empty
    // pointer.
    HeifContextPtr context(heif_context_alloc());
    if (!context || heif_context_read_from_memory_without_copy(context.get(), file.data(), file.size(), nullptr).code !=
                        heif_error_Ok)
        return {};
    return context;
}

HeifHandlePtr tileHandle(heif_context *context, std::uint32_t item)
{
    heif_image_handle *handle = nullptr;
    if (heif_context_get_image_handle(context, item, &handle).code != heif_error_Ok)
        return {};
    return HeifHandlePtr(handle);
}

// The tiles' places as libheif pastes them: each row's tiles side by side by the widths their
// handles give, each row below the last by the height of its last tile. None when a tile starts
// outside the picture or the tiles leave part of it uncovered.
std::optional<std::vector<TilePlace>> tilePlaces(heif_context *context, const HeifGridLayout &layout, int &bitDepth)
{
    std::vector<TilePlace> places;
    bitDepth = 0;
    int y = 0;
    for (int row = 0; row < layout.rows; ++row) {
        int x = 0, rowHeight = 0;
        for (int column = 0; column < layout.columns; ++column) {
            // Tiles are listed row by row: in a grid of 4 columns, row 1, column 2 is entry 1 * 4
            // + 2 = 6.
            const std::uint32_t item =
                layout.tiles[std::size_t(row) * std::size_t(layout.columns) + std::size_t(column)];
            const HeifHandlePtr handle = tileHandle(context, item);
            if (!handle || heif_image_handle_has_alpha_channel(handle.get()))
                return std::nullopt;
            const int depth = heif_image_handle_get_luma_bits_per_pixel(handle.get());
            // The first tile sets the depth and the others must match it, so the one value handed
            // back holds for the whole grid.
            if (depth <= 0 || (bitDepth != 0 && depth != bitDepth))
                return std::nullopt;
            bitDepth = depth;
            const int w = heif_image_handle_get_width(handle.get()), h = heif_image_handle_get_height(handle.get());
            // A tile larger than the whole grid is a file made to make every thread hold a huge one.
            if (w <= 0 || h <= 0 || x >= layout.width || y >= layout.height ||
                qint64(w) * h > qint64(layout.width) * layout.height)
                return std::nullopt;
            // Only the place is clipped. In a picture 1000 wide with tiles of 512, the second tile
            // starts at 512 and keeps 488 columns.
            places.push_back({item, QRect(x, y, std::min(w, layout.width - x), std::min(h, layout.height - y))});
            // The full width is added, not the clipped one, so x may pass the picture's edge; the
            // check after the row only asks that it got at least that far.
            x += w;
            rowHeight = h;
        }
        if (x < layout.width)
            return std::nullopt;
        y += rowHeight;
    }
    if (y < layout.height)
        return std::nullopt;
    return places;
}

// PICTURE (a tile's part) turned by quarter turns counter-clockwise, as libheif turns its planes.
QImage turned(const QImage &picture, int quarterTurns)
{
    // Each output pixel is looked up in the source. For one turn of a 4 by 2 picture the output is
    // 2 by 4 and its top left pixel comes from (3, 0), the old top right. Values other than 1 and
    // 2 are taken as three turns, so a turn of 0 must not get here. Pixels are moved as 32-bit
    // units, so the format must have that size.
    const int w = picture.width(), h = picture.height();
    QImage out = quarterTurns == 2 ? QImage(w, h, picture.format()) : QImage(h, w, picture.format());
    if (out.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QPoint from = quarterTurns == 1   ? QPoint(w - 1 - y, x)
                                : quarterTurns == 2 ? QPoint(w - 1 - x, h - 1 - y)
                                                    : QPoint(y, h - 1 - x);
            line[x] = reinterpret_cast<const quint32 *>(picture.constScanLine(from.y()))[from.x()];
        }
    }
    return out;
}

// A tile's part and its place, carried through the grid's transformations.
void transform(QImage &part, QRect &area, QSize &picture, const std::vector<HeifTransform> &transforms)
{
    // AREA is always measured in the picture as it stands before the step, and PICTURE is that
    // picture's size. Part, area and size must change together, or the next step would place the
    // part wrongly.
    for (const HeifTransform &step : transforms) {
        const int W = picture.width(), H = picture.height();
        const QRect a = area;
        if (step.mirror) {
            // Mirroring measures the place from the opposite edge: in a width of 1000, a part at x
            // 0 and 512 wide moves to 1000 - 0 - 512 = 488.
            const bool leftRight = step.value == 1; // columns swapped, else rows
            part = part.mirrored(leftRight, !leftRight);
            area = leftRight ? QRect(W - a.x() - a.width(), a.y(), a.width(), a.height())
                             : QRect(a.x(), H - a.y() - a.height(), a.width(), a.height());
            continue;
        }
        part = turned(part, step.value);
        // One turn counter-clockwise brings the right edge to the top: in a 1000 by 600 picture
        // the area at (512, 0), 488 by 512, goes to (0, 1000 - 512 - 488) = (0, 0) and becomes 512
        // by 488.
        if (step.value == 1)
            area = QRect(a.y(), W - a.x() - a.width(), a.height(), a.width());
        else if (step.value == 2)
            area = QRect(W - a.x() - a.width(), H - a.y() - a.height(), a.width(), a.height());
        else
            area = QRect(H - a.y() - a.height(), a.x(), a.height(), a.width());
        // A quarter turn swaps the picture's sides, and later steps must measure from the new
        // ones; a half turn keeps them.
        if (step.value != 2)
            picture.transpose();
    }
}

QString tileError(const heif_error &error)
{
    return error.message && *error.message
               ? QStringLiteral("not a readable HEIF image (%1)").arg(QString::fromUtf8(error.message))
               : QStringLiteral("not a readable HEIF image");
}

// Decodes one tile into its place in OUT; the error when it cannot.
QString decodeTile(heif_context *context, const TilePlace &place, const std::vector<HeifTransform> &transforms,
                   QSize gridSize, QImage &out)
{
    // The handle comes from the calling worker's own context, so no two workers decode through the
    // same one.
    const HeifHandlePtr handle = tileHandle(context, place.item);
    if (!handle)
        return QStringLiteral("not a readable HEIF image");
    heif_image *raw = nullptr;
    if (const heif_error error =
            heif_decode_image(handle.get(), &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
        error.code != heif_error_Ok)
        return tileError(error);
    const HeifImagePtr decoded(raw);
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // The smaller of the decoded size and the place is used: it cuts off what hangs over the
    // picture's edge and keeps reads within the plane when fewer pixels were decoded than the
    // handle promised.
    const int w = std::min(heif_image_get_width(decoded.get(), heif_channel_interleaved), place.area.width());
    const int h = std::min(heif_image_get_height(decoded.get(), heif_channel_interleaved), place.area.height());
    if (!plane || w <= 0 || h <= 0)
        return QStringLiteral("not a readable HEIF image");
    // The first QImage only borrows libheif's plane; the conversion makes a copy with its own
    // memory and the four bytes a pixel that turning and copying rely on.
    QImage part = QImage(plane, w, h, stride, QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
    QRect area(place.area.topLeft(), QSize(w, h));
    transform(part, area, gridSize, transforms);
    // One check serves both the conversion and the transformations, since a failed allocation in
    // either leaves a null image.
    if (part.isNull())
        return QStringLiteral("out of memory");
    // The area now has the turned part's size, so whole rows can be copied. scanLine would detach
    // a shared QImage, so OUT must have no second owner while the threads write to it.
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(out.scanLine(area.y() + y) + std::size_t(area.x()) * 4, part.constScanLine(y),
                    std::size_t(area.width()) * 4);
    return {};
}

} // namespace

std::optional<HeifGridPicture> decodeHeifGridTiles(std::string_view file, int threads, qint64 pixelLimit)
{
    const auto layout = heifGridLayout(file);
    if (!layout)
        return std::nullopt;
    // The product is taken in 64 bits, as 50000 by 50000 already exceeds an int. Testing here
    // comes before the file is copied or the picture allocated.
    if (qint64(layout->width) * layout->height > pixelLimit)
        return HeifGridPicture{{}, QStringLiteral("over the pixel limit")};
    // Every context reads from this string without a copy; it is declared before them so that it
    // is destroyed after them.
    const std::string visible = withVisibleTiles(file, *layout);
    HeifContextPtr first = openContext(visible);
    if (!first)
        return std::nullopt;
    int bitDepth = 0;
    const auto places = tilePlaces(first.get(), *layout, bitDepth);
    // libheif mirrors only 8-bit planes, and turns deeper ones by other code.
    if (!places || (bitDepth != 8 && !layout->transforms.empty()))
        return std::nullopt;

    // Only odd turns swap the sides: 4032 by 3024 with one quarter turn gives 3024 by 4032, while
    // mirrors and half turns change nothing.
    QSize upright(layout->width, layout->height);
    for (const HeifTransform &step : layout->transforms) {
        if (!step.mirror && step.value != 2)
            upright.transpose();
    }
    HeifGridPicture picture;
    picture.image = QImage(upright, QImage::Format_RGB32);
    if (picture.image.isNull())
        return HeifGridPicture{{}, QStringLiteral("out of memory")};

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    const auto work = [&](heif_context *context) {
        // The atomic increment hands each index to one worker only. The failure flag is looked at
        // between tiles, so a tile already being decoded is finished first.
        for (std::size_t i = next++; i < places->size() && !failed; i = next++) {
            QString error = decodeTile(context, (*places)[i], layout->transforms, QSize(layout->width, layout->height),
                                       picture.image);
            if (!error.isEmpty()) {
                const std::lock_guard<std::mutex> lock(errorLock);
                // The exchange returns the old value, so only the first failure stores its text
                // and later ones are dropped.
                if (!failed.exchange(true))
                    picture.error = std::move(error);
            }
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread counts as one worker: 8 threads for 6 tiles make 5 helpers, and a request
    // for 0 threads makes none.
    const int helperCount = std::min(std::max(threads, 1), int(places->size())) - 1;
    for (int t = 0; t < helperCount; ++t) {
        try {
            helpers.emplace_back([&] {
                // A helper that cannot open a context takes no index from the counter, so its
                // share falls to the other workers.
                const HeifContextPtr own = openContext(visible);
                if (own)
                    work(own.get());
            });
        } catch (const std::system_error &) {
            break; // no thread to be had: the others share its tiles
        }
    }
    // The calling thread works with the context that measured the tiles, so the grid is completed
    // even without helpers.
    work(first.get());
    // The helpers use this function's locals by reference, and the error and image may be read
    // only once they have all ended.
    for (std::thread &helper : helpers)
        helper.join();
    if (!picture.error.isEmpty())
        picture.image = QImage();
    return picture;
}

} // namespace vistrel
