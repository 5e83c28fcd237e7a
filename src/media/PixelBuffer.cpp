/*
 * Backs large 32-bit images with memory aligned for huge pages, and gives the same advice on the
 * whole huge pages inside a caller's own buffer.
 */
#include "media/PixelBuffer.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace vistrel {
namespace {

constexpr size_t hugePage = 2u << 20;

void releaseBlock(void *block) { std::free(block); }

} // namespace

void adviseHugePages(void *data, size_t size)
{
    // The whole huge pages inside the buffer: from the first boundary at or after its start.
    const auto start = reinterpret_cast<uintptr_t>(data);
    // The outer remainder makes this 0 for an aligned start; one 0.5 MiB past a boundary gives 1.5
    // MiB.
    const size_t lead = (hugePage - start % hugePage) % hugePage;
    if (size < lead)
        return;
    const size_t whole = (size - lead) / hugePage * hugePage;
    if (whole >= 2 * hugePage)
        ::madvise(static_cast<char *>(data) + lead, whole, MADV_HUGEPAGE);
}

QImage allocatePixelBuffer(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return {};
    const qsizetype bytesPerLine = qsizetype(width) * 4; // the 32-bit formats the decoders produce
    const size_t size = size_t(bytesPerLine) * size_t(height);
    // Below 8 MiB QImage allocates for itself: 1920 x 1080 needs 8,294,400 bytes, just under the
    // 8,388,608 limit.
    if (QImage::toPixelFormat(format).bitsPerPixel() != 32 || size < 4 * hugePage)
        return QImage(width, height, format);
    // aligned_alloc wants a multiple of the alignment, so 9 MiB becomes 10.
    const size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
    void *block = std::aligned_alloc(hugePage, rounded);
    if (!block)
        return {};
    ::madvise(block, rounded, MADV_HUGEPAGE);
    // QImage only borrows the block; releaseBlock frees it when the last image sharing it goes.
    return QImage(static_cast<uchar *>(block), width, height, bytesPerLine, format, releaseBlock, block);
}

} // namespace vistrel
