/*
 * Each tile is encoded by writeHeif as a file of its own, and codedPicture takes out its decoder
 * configuration and coded bytes; writeTiledHeif then assembles one new file by hand from these.
 * Tiles are items 1 to N, row by row, and the grid is item N + 1; properties, references and
 * locations all rely on that numbering. The small box functions make entries for gridProperties.
 */
#pragma once
// HEIF files whose primary image is a grid of distinct coded tiles, as phones write them: each tile
// a hidden image of its own, the grid's size, colour and transformations on the grid item.

#include "HeifFixtures.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <vector>

namespace vistrel::test {

struct TiledHeif {
    int tileSize = 64;
    int quality = 95;
    // Each entry is a whole box, header included, since it is copied unchanged among the property
    // boxes.
    std::vector<QByteArray> gridProperties; // more properties of the grid item, in the order they apply
    int bitDepth = 8;
};

// Takes 0 to 3, the angle being the low two bits: 1 is 90 degrees, 3 is 270.
inline QByteArray rotationBox(int quarterTurnsCounterClockwise)
{
    return heif_boxes::box("irot", QByteArray(1, char(quarterTurnsCounterClockwise)));
}

inline QByteArray mirrorBox(int axis) { return heif_boxes::box("imir", QByteArray(1, char(axis))); }

inline QByteArray profileBox(const QByteArray &icc) { return heif_boxes::box("colr", "prof" + icc); }

// Display P3 with the sRGB curve, BT.601 coefficients, full range: what phones write.
inline QByteArray codedDisplayP3Box()
{
    using heif_boxes::bigEndianBytes;
    return heif_boxes::box("colr", "nclx" + bigEndianBytes(12, 2) + bigEndianBytes(13, 2) + bigEndianBytes(6, 2) +
                                       QByteArray(1, char(0x80)));
}

// A clean aperture of the whole WIDTH x HEIGHT.
inline QByteArray cropBox(int width, int height)
{
    using heif_boxes::bigEndianBytes;
    // Four fractions, each a numerator and a denominator: width, height, then the offsets of the
    // crop's centre from the picture's. Offsets of 0/1 keep it centred.
    return heif_boxes::box("clap", bigEndianBytes(quint64(width), 4) + bigEndianBytes(1, 4) +
                                       bigEndianBytes(quint64(height), 4) + bigEndianBytes(1, 4) +
                                       bigEndianBytes(0, 4) + bigEndianBytes(1, 4) + bigEndianBytes(0, 4) +
                                       bigEndianBytes(1, 4));
}

// PICTURE as a grid of TILESIZE squares (the last row and column reach past its edges), or empty
// when this libheif has no HEVC encoder.
inline QByteArray writeTiledHeif(const QImage &picture, const TiledHeif &options = {})
{
    using namespace heif_boxes;
    const int size = options.tileSize;
    // Rounds up: a width of 100 with tiles of 64 gives 163 / 64 = 2 columns, and 128 also gives 2.
    const int columns = (picture.width() + size - 1) / size, rows = (picture.height() + size - 1) / size;
    const int tiles = rows * columns;
    std::vector<QByteArray> configurations; // distinct hvcC boxes
    std::vector<int> configurationOf;
    std::vector<QByteArray> coded;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            HeifFixture fixture;
            fixture.quality = options.quality;
            fixture.bitDepth = options.bitDepth;
            // QImage::copy fills what lies outside the picture, so edge tiles are full size too,
            // as their shared extents property says.
            const QByteArray single = writeHeif(picture.copy(column * size, row * size, size, size), fixture);
            auto [hvcC, data] = codedPicture(single);
            if (hvcC.isEmpty())
                return {};
            const auto known = std::find(configurations.begin(), configurations.end(), hvcC);
            // For a new configuration this is the list's current length, the very index the push
            // below gives it.
            configurationOf.push_back(int(known - configurations.begin()));
            if (known == configurations.end())
                configurations.push_back(hvcC);
            coded.push_back(data);
        }
    }
    const int grid = tiles + 1;
    const auto spatialExtents = [](int w, int h) {
        return fullBox("ispe", 0, 0, bigEndianBytes(quint64(w), 4) + bigEndianBytes(quint64(h), 4));
    };
    // Associations name properties by their place here, counted from 1, so the order must match
    // the indices below. With one configuration: it is 1, the tile extents 2, the grid extents 3
    // and the first of gridProperties 4.
    QByteArray propertyBoxes;
    for (const QByteArray &configuration : configurations)
        propertyBoxes += configuration;
    const int tileExtents = int(configurations.size()) + 1, gridExtents = tileExtents + 1;
    propertyBoxes += spatialExtents(size, size) + spatialExtents(picture.width(), picture.height());
    for (const QByteArray &property : options.gridProperties)
        propertyBoxes += property;
    // 16-bit property indices (flag 1), the top bit marking an essential property.
    const auto association = [](int index, bool essential) {
        return bigEndianBytes(quint64(index) | (essential ? 0x8000 : 0), 2);
    };
    // One entry per item, so the count equals the grid's id, the highest.
    QByteArray associations = bigEndianBytes(quint64(grid), 4);
    for (int i = 0; i < tiles; ++i)
        associations += bigEndianBytes(quint64(i + 1), 2) + char(2) + association(configurationOf[i] + 1, true) +
                        association(tileExtents, false);
    // The number of associations is a single byte, which leaves room for at most 254
    // gridProperties.
    associations +=
        bigEndianBytes(quint64(grid), 2) + char(1 + options.gridProperties.size()) + association(gridExtents, false);
    for (size_t k = 0; k < options.gridProperties.size(); ++k)
        associations += association(gridExtents + 1 + int(k), true);
    const QByteArray properties = box("ipco", propertyBoxes) + fullBox("ipma", 0, 1, associations);

    const auto itemInfo = [](int id, const char *type, quint32 flags) {
        return fullBox("infe", 2, flags,
                       bigEndianBytes(quint64(id), 2) + QByteArray(2, '\0') + QByteArray(type, 4) +
                           QByteArray(1, '\0'));
    };
    QByteArray items = bigEndianBytes(quint64(grid), 2);
    // The order of the ids after the count places the tiles: left to right, then down.
    QByteArray references = bigEndianBytes(quint64(grid), 2) + bigEndianBytes(quint64(tiles), 2);
    for (int i = 1; i <= tiles; ++i) {
        items += itemInfo(i, "hvc1", 1); // hidden
        references += bigEndianBytes(quint64(i), 2);
    }
    items += itemInfo(grid, "grid", 0);
    // Rows and columns are stored less one, a byte each, so 2 x 2 is written as 1, 1. The output
    // size is the picture's, which trims the overhang of the edge tiles.
    const QByteArray gridData = QByteArray(2, '\0') + char(rows - 1) + char(columns - 1) +
                                bigEndianBytes(quint64(picture.width()), 2) +
                                bigEndianBytes(quint64(picture.height()), 2);
    const QByteArray ftyp = box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
    const auto metaBox = [&](quint64 codedAt) {
        // Offsets and lengths take four bytes each, with no base offset or extent index.
        QByteArray locations = QByteArray("\x44\x00", 2) + bigEndianBytes(quint64(grid), 2);
        for (int i = 0; i < tiles; ++i) {
            locations += bigEndianBytes(quint64(i + 1), 2) + bigEndianBytes(0, 2) + bigEndianBytes(0, 2) +
                         bigEndianBytes(1, 2) + bigEndianBytes(codedAt, 4) +
                         bigEndianBytes(quint64(coded[size_t(i)].size()), 4);
            codedAt += quint64(coded[size_t(i)].size());
        }
        // Construction method 1 counts the offset from the start of `idat`, so the grid's stays 0
        // wherever the tiles' bytes land.
        locations += bigEndianBytes(quint64(grid), 2) + bigEndianBytes(1, 2) + bigEndianBytes(0, 2) +
                     bigEndianBytes(1, 2) + bigEndianBytes(0, 4) + bigEndianBytes(quint64(gridData.size()), 4);
        return fullBox("meta", 0, 0,
                       fullBox("hdlr", 0, 0, QByteArray(4, '\0') + "pict" + QByteArray(13, '\0')) +
                           fullBox("pitm", 0, 0, bigEndianBytes(quint64(grid), 2)) + fullBox("iloc", 1, 0, locations) +
                           fullBox("iinf", 0, 0, items) + fullBox("iref", 0, 0, box("dimg", references)) +
                           box("iprp", properties) + box("idat", gridData));
    };
    QByteArray mdat;
    for (const QByteArray &data : coded)
        mdat += data;
    // Offsets have a fixed width, so a trial box built with 0 has the final size. The last 8 is
    // the `mdat` header: with 24 bytes of `ftyp` and a `meta` of 500, the first tile starts at
    // 532.
    const qsizetype codedAt = ftyp.size() + metaBox(0).size() + 8;
    return ftyp + metaBox(quint64(codedAt)) + box("mdat", mdat);
}

} // namespace vistrel::test
