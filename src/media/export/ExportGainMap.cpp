/*
 * Cuts the part of a source's gain map that belongs to one exported picture. The work runs in two
 * passes: the first samples the source map into floats and marks the pixels without photo, the
 * second turns the floats into bytes. Between them the metadata range is widened if there are
 * marked pixels and no boost lies outside it, so no byte can be written before the first pass has
 * ended. logBoost and valueFor undo each other on a range wider than zero, and must change
 * together.
 */
#include "media/export/ExportGainMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vistrel {
namespace {

// Bilinear values of bytes stay within 0 to 255, so a negative marker cannot be mistaken for a
// sample and can be compared exactly.
constexpr float noPhoto = -1;

// The map's value of channel c at (u, v) in map pixels (0.5 is the first pixel's centre), bilinear,
// the edge pixels held beyond the edges.
float sample(const QImage &map, int channels, int c, double u, double v)
{
    // Pixel centres sit at half coordinates: u = 2.25 on a map four wide gives x = 1.75, a quarter
    // of pixel 1 and three quarters of pixel 2.
    const double x = std::clamp(u - 0.5, 0.0, double(map.width() - 1));
    const double y = std::clamp(v - 0.5, 0.0, double(map.height() - 1));
    const int x0 = int(x), y0 = int(y);
    const int x1 = std::min(x0 + 1, map.width() - 1), y1 = std::min(y0 + 1, map.height() - 1);
    const double fx = x - x0, fy = y - y0;
    const uchar *row0 = map.constScanLine(y0), *row1 = map.constScanLine(y1);
    const auto at = [channels, c](const uchar *row, int px) { return double(row[px * channels + c]); };
    const double top = at(row0, x0) * (1 - fx) + at(row0, x1) * fx;
    const double bottom = at(row1, x0) * (1 - fx) + at(row1, x1) * fx;
    return float(top * (1 - fy) + bottom * fy);
}

// The log2 boost of an 8-bit value under a channel's values, and back.
double logBoost(const GainMapChannel &c, double value)
{
    return c.min + (c.max - c.min) * std::pow(std::clamp(value / 255, 0.0, 1.0), 1 / c.gamma);
}
double valueFor(const GainMapChannel &c, double boost)
{
    // A range of zero width would divide by zero below; logBoost gives min for every byte of it,
    // so 0 serves as well.
    if (c.max == c.min)
        return 0;
    return 255 * std::pow(std::clamp((boost - c.min) / (c.max - c.min), 0.0, 1.0), c.gamma);
}

} // namespace

int neutralGainMapValue(const GainMapMetadata &metadata, int c)
{
    return int(std::lround(valueFor(metadata.channel[std::size_t(c)], 0)));
}

PictureGainMap gainMapForPicture(const ExportGainMap &source, const ExportPicture &picture)
{
    const QImage &map = source.pixels;
    if (map.isNull() || source.area.isEmpty() || picture.size.isEmpty())
        return {};
    const int channels = map.format() == QImage::Format_Grayscale8 ? 1 : 3;
    // Map pixels per source pixel: a map 1000 wide over an area 4000 wide gives 0.25, so a picture
    // 1081 wide gets round(270.25) = 270 pixels, each covering 1081 / 270 canvas pixels.
    const double scaleX = map.width() / source.area.width(), scaleY = map.height() / source.area.height();
    const int width = std::max(1, int(std::lround(picture.size.width() * scaleX)));
    const int height = std::max(1, int(std::lround(picture.size.height() * scaleY)));
    const QRectF placed(picture.origin, picture.region.size()); // where the region lies on the canvas
    const double stepX = double(picture.size.width()) / width, stepY = double(picture.size.height()) / height;
    const QRectF photo = source.shown.isEmpty() ? source.area : source.area.intersected(source.shown);

    std::vector<float> values(size_t(width) * size_t(height) * size_t(channels));
    bool anyNeutral = false;
    for (int j = 0; j < height; ++j) {
        const double y = (j + 0.5) * stepY; // the centre of the pixel's area, on the canvas
        for (int i = 0; i < width; ++i) {
            const double x = (i + 0.5) * stepX;
            float *out = values.data() + (size_t(j) * size_t(width) + size_t(i)) * size_t(channels);
            // Canvas to source pixels: the region's corner plus the distance from where the region
            // is placed.
            const QPointF at(picture.region.x() + x - placed.x(), picture.region.y() + y - placed.y());
            const bool shown = x >= placed.left() && x < placed.right() && y >= placed.top() && y < placed.bottom() &&
                               at.x() >= photo.left() && at.x() < photo.right() && at.y() >= photo.top() &&
                               at.y() < photo.bottom();
            if (!shown) {
                std::fill(out, out + channels, noPhoto);
                anyNeutral = true;
                continue;
            }
            const double u = (at.x() - source.area.x()) * scaleX, v = (at.y() - source.area.y()) * scaleY;
            for (int c = 0; c < channels; ++c)
                out[c] = sample(map, channels, c, u, v);
        }
    }

    PictureGainMap result;
    result.metadata = source.metadata;
    // No boost must be a value of the map for the pixels that show no photo.
    bool requantise = false;
    // With min 0.5, max 2 and gamma 1, min drops to 0, and byte 0 (boost 0.5) becomes 0.25 * 255,
    // rounded to 64.
    for (int c = 0; anyNeutral && c < 3; ++c) {
        GainMapChannel &channel = result.metadata.channel[std::size_t(c)];
        if (channel.min > 0 || channel.max < 0) {
            channel.min = std::min(channel.min, 0.0);
            channel.max = std::max(channel.max, 0.0);
            requantise = true;
        }
    }
    const int oneChannel = result.metadata.channelCount == 1 ? 1 : 0;
    result.pixels = QImage(width, height, channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (result.pixels.isNull())
        return {};
    for (int j = 0; j < height; ++j) {
        uchar *row = result.pixels.scanLine(j);
        const float *in = values.data() + size_t(j) * size_t(width) * size_t(channels);
        for (int k = 0; k < width * channels; ++k) {
            // Metadata with one channel applies to every colour sample, even in an RGB map.
            const int c = oneChannel ? 0 : k % channels;
            double value = in[k];
            if (value == noPhoto)
                value = valueFor(result.metadata.channel[std::size_t(c)], 0);
            else if (requantise)
                value = valueFor(result.metadata.channel[std::size_t(c)],
                                 logBoost(source.metadata.channel[std::size_t(c)], value));
            row[k] = uchar(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return result;
}

} // namespace vistrel
