/*
 * Serves a picture's canvas one row at a time, choosing for each y between the footer, the
 * source's region and one prebuilt canvas row, and writes to scratch only where a row mixes region
 * and canvas or needs compositing. The order matters: construct, check fitsIn, set regionRow and
 * regionReady, then ask for rows, which rely on the checked geometry. renderPicture follows that
 * order to fill a whole image. DoneRows keeps separate, locked state that turns strips finished in
 * any order into one contiguous count.
 */
#include "media/export/PictureRows.h"

#include "media/codecs/jpeg/JpegEncoder.h"
#include "media/colour/ColorInSpace.h"
#include "media/export/RegionRenderer.h"

#include <algorithm>
#include <cstring>

namespace vistrel {
namespace {

// The pixel QImage::fill gives a Format_RGB32 canvas for the colour, as a picture drawn whole is filled.
QRgb canvasPixel(const QColor &color)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(color);
    return pixel.pixel(0, 0);
}

} // namespace

// Without a footer the null image has height 0, so m_footerTop equals the canvas height. m_footer
// must stay declared before m_footerTop, which reads its height.
PictureRows::PictureRows(const ExportPicture &picture, const QByteArray &iccProfile)
    : m_region(picture.region)
    , m_size(picture.size)
    , m_origin(picture.origin)
    , m_hasFooter(bool(picture.footer))
    , m_footer(picture.footer ? picture.footer(iccProfile) : QImage())
    , m_footerTop(picture.size.height() - m_footer.height())
{
    // A region alone shows no canvas.
    if (!picture.isRegion())
        m_fillRow.assign(size_t(std::max(0, m_size.width())),
                         canvasPixel(picture.fill ? picture.fill(iccProfile) : QColor(Qt::white)));
}

bool PictureRows::fitsIn(QSize source) const
{
    if (m_region.isEmpty() || !QRect(QPoint(), source).contains(m_region) ||
        !QRect(QPoint(), m_size).contains(QRect(m_origin, m_region.size())))
        return false;
    if (!m_hasFooter)
        return true;
    // A footer that was asked for but came back null is refused here; m_hasFooter tells it from no
    // footer at all.
    return !m_footer.isNull() && m_footer.width() == m_size.width() && m_footer.format() == QImage::Format_RGB32 &&
           m_footerTop >= m_origin.y() + m_region.height();
}

const uchar *PictureRows::row(int y, uchar *scratch) const
{
    if (!m_footer.isNull() && y >= m_footerTop)
        return m_footer.constScanLine(y - m_footerTop);
    const int r = y - m_origin.y();
    if (r < 0 || r >= m_region.height())
        return reinterpret_cast<const uchar *>(m_fillRow.data());
    const uchar *pixels = regionRow(r);
    // Equal widths mean the region starts at column 0, given fitsIn, so the source's row can be
    // handed out uncopied.
    if (m_region.width() == m_size.width()) {
        if (!compositeOverWhite)
            return pixels;
        // Qualified because the bool member hides the function's name here.
        vistrel::compositeOverWhite(reinterpret_cast<const QRgb *>(pixels), scratch, m_size.width());
        return scratch;
    }
    // The canvas colour with the region's pixels in it.
    QRgb *built = reinterpret_cast<QRgb *>(scratch);
    std::copy(m_fillRow.begin(), m_fillRow.end(), built);
    uchar *at = reinterpret_cast<uchar *>(built + m_origin.x());
    if (compositeOverWhite)
        vistrel::compositeOverWhite(reinterpret_cast<const QRgb *>(pixels), at, m_region.width());
    else
        std::memcpy(at, pixels, size_t(m_region.width()) * 4);
    return scratch;
}

bool PictureRows::rows(int y, int count, const uchar **rows, uchar *scratch) const
{
    // Waits only for the last region row the band touches. With the region at canvas rows 100 to
    // 149, a band of 16 from 90 waits for region row 5; one from 160 gets last = 149 and waits for
    // nothing.
    const int last = std::min(y + count, m_origin.y() + m_region.height()) - 1;
    if (last >= std::max(y, m_origin.y()) && !regionReady(last - m_origin.y()))
        return false;
    for (int i = 0; i < count; ++i)
        rows[i] = row(y + i, scratch + qsizetype(i) * m_size.width() * 4);
    return true;
}

std::optional<QRgb> PictureRows::uniformColor(int top, int count) const
{
    // Any overlap with the region's rows rules a colour out, even where canvas shows beside it.
    if (m_fillRow.empty() || (top < m_origin.y() + m_region.height() && top + count > m_origin.y()))
        return std::nullopt;
    const QRgb color = !m_footer.isNull() && top >= m_footerTop
                           ? reinterpret_cast<const QRgb *>(m_footer.constScanLine(top - m_footerTop))[0]
                           : m_fillRow.front();
    for (int y = top; y < top + count; ++y) {
        if (m_footer.isNull() || y < m_footerTop) {
            if (m_fillRow.front() != color)
                return std::nullopt;
            continue;
        }
        const QRgb *pixels = reinterpret_cast<const QRgb *>(m_footer.constScanLine(y - m_footerTop));
        if (std::any_of(pixels, pixels + m_size.width(), [color](QRgb pixel) { return pixel != color; }))
            return std::nullopt;
    }
    return color;
}

int DoneRows::add(int top, int count)
{
    std::lock_guard lock(m_mutex);
    m_pending[top] = count;
    // Strips join only where one starts exactly at the watermark. After add(16, 16) returns 0,
    // add(0, 16) moves it to 16, finds the waiting strip and returns 32.
    for (auto at = m_pending.find(m_watermark); at != m_pending.end(); at = m_pending.find(m_watermark)) {
        m_watermark += at->second;
        m_pending.erase(at);
    }
    return m_watermark;
}

QImage renderPicture(const QImage &source, const ExportPicture &picture, const QByteArray &iccProfile)
{
    PictureRows rows(picture, photoIccProfile(source, iccProfile));
    if (!rows.fitsIn(source.size()))
        return {};
    if (picture.isRegion())
        return renderImageRegion(source, picture.region);
    if (source.format() != QImage::Format_RGB32)
        return {};
    rows.regionRow = [&](int r) {
        return source.constScanLine(picture.region.y() + r) + qsizetype(picture.region.x()) * 4;
    };
    rows.regionReady = [](int) { return true; };
    QImage image(picture.size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.setColorSpace(source.colorSpace());
    std::vector<uchar> scratch(size_t(picture.size.width()) * 4);
    for (int y = 0; y < picture.size.height(); ++y) {
        // One scratch row is enough, as each row is copied out before the next is built.
        const uchar *row = nullptr;
        rows.rows(y, 1, &row, scratch.data());
        std::memcpy(image.scanLine(y), row, size_t(picture.size.width()) * 4);
    }
    return image;
}

} // namespace vistrel
