// JPEG gain maps made in the tests (GainMapFixtures.h): which values win where a map carries two
// kinds, what a photo must announce, and the photo's orientation given to its map.

#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/codecs/ReadAt.h"
#include "media/hdr/GainMapReader.h"

#include "media/GainMapFixtures.h"
#include "media/HostileFixtures.h"
#include "media/MediaFixtures.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Assembles multi-picture JPEGs in memory and checks which gain map the reader finds in them, from
// which kind of metadata it takes the values, and what reason it gives when it finds none. Most
// maps come from one helper that puts metadata segments at the front of a small grey JPEG. These
// XMP values give 1.5 stops where the ISO blocks in the first test give 2.5, so the headroom alone
// tells which of the two was used. The last test runs the full photo decoder instead and compares
// pixels.
const QByteArray hdrgmValues = "hdrgm:Version=\"1.0\" hdrgm:GainMapMax=\"1.5\" hdrgm:HDRCapacityMax=\"1.5\"";

// Puts the segments into a 16 by 12 picture, a size the tests below rely on to tell the map from
// the 64 by 48 photo.
QByteArray mapJpeg(const QByteArray &segments, JpegKind kind = JpegKind::gray)
{
    return withSegmentsFirst(writeJpeg(gradientImage(16, 12), {kind}), segments);
}

TEST(JpegGainMap, EachKindOfPhotoIsToldByWhatItsPrimaryPictureSays)
{
    const QByteArray base = writeJpeg(quadrantImage(64, 48));
    const QByteArray hdrgmMap = mapJpeg(xmpSegment(xmpPacket(hdrgmNamespace, hdrgmValues)));
    const QByteArray isoMap = mapJpeg(isoGainMapSegment(isoGainMapBlock(1, 0, 2.5, 0, 2.5, 1, 0, 0)));
    // The two kinds disagree on purpose, 1.5 stops against 2.5, so the result shows which one won.
    const QByteArray bothMap = mapJpeg(xmpSegment(xmpPacket(hdrgmNamespace, hdrgmValues)) +
                                       isoGainMapSegment(isoGainMapBlock(1, 0, 2.5, 0, 2.5, 1, 0, 0)));
    // The length is passed because the literal begins with a zero byte and would otherwise be
    // taken as empty. The XMP beside the block holds the values to fall back on.
    const QByteArray newerIsoMap =
        mapJpeg(xmpSegment(xmpPacket(hdrgmNamespace, hdrgmValues)) + isoGainMapSegment(QByteArray("\0\1\0\0", 4)));
    const struct {
        const char *name;
        QByteArray file;
        // Empty when the photo must read as having no gain map; the stops are then not looked at.
        std::optional<GainMapSource> source;
        // Headroom as a power of two: the Apple maps below state a ratio of 4, which is log2(4) =
        // 2 stops.
        double stops;
    } cases[] = {
        {"Ultra HDR", assembleMultiPicture(base, xmpSegment(primaryGainMapXmp(true, hdrgmMap.size())), {hdrgmMap}),
         GainMapSource::ultraHdr, 1.5},
        {"Adobe", assembleMultiPicture(base, xmpSegment(primaryGainMapXmp(false, 0)), {hdrgmMap}),
         GainMapSource::adobeJpeg, 1.5},
        {"ISO 21496-1 only", assembleMultiPicture(base, isoVersionSegment(), {isoMap}), GainMapSource::isoJpeg, 2.5},
        {"both kinds of values: the ISO block's",
         assembleMultiPicture(base, xmpSegment(primaryGainMapXmp(true, 0)) + isoVersionSegment(), {bothMap}),
         GainMapSource::ultraHdr, 2.5},
        {"an ISO block for a newer reader: the XMP's",
         assembleMultiPicture(base, xmpSegment(primaryGainMapXmp(true, 0)) + isoVersionSegment(), {newerIsoMap}),
         GainMapSource::ultraHdr, 1.5},
        {"a depth map first, the gain map second",
         assembleMultiPicture(base, xmpSegment(primaryGainMapXmp(true, 0)),
                              {writeJpeg(gradientImage(16, 12)), hdrgmMap}),
         GainMapSource::ultraHdr, 1.5},
        {"a map the photo does not announce", assembleMultiPicture(base, {}, {hdrgmMap}), std::nullopt, 0},
        {"an Apple map in a photo that announces another kind",
         assembleMultiPicture(base, isoVersionSegment(), {mapJpeg(xmpSegment(appleMapXmp(4)))}), std::nullopt, 0},
        {"an Apple map", assembleMultiPicture(base, {}, {mapJpeg(xmpSegment(appleMapXmp(4)))}),
         GainMapSource::appleJpeg, 2},
        {"a plain JPEG", base, std::nullopt, 0},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const GainMapReading reading = readGainMap(byteView(entry.file));
        // Comparing presence first also covers the cases that expect nothing, and keeps the lines
        // below from reading an empty result.
        ASSERT_EQ(reading.gainMap.has_value(), entry.source.has_value()) << reading.sdrReason;
        if (!entry.source)
            continue;
        EXPECT_EQ(reading.gainMap->source, *entry.source);
        EXPECT_DOUBLE_EQ(reading.gainMap->metadata.headroomStops(), entry.stops);
        EXPECT_EQ(reading.gainMap->size, (PixelSize{16, 12}));
    }
    // What announces a map it lacks, or lists nothing, says why.
    EXPECT_EQ(readGainMap(byteView(withSegmentsFirst(base, isoVersionSegment()))).sdrReason,
              "the photo announces a gain map, but has no MPF index to find it by");
    // Here the index exists and lists a second picture, but that picture carries no gain-map
    // metadata.
    EXPECT_EQ(readGainMap(byteView(assembleMultiPicture(base, isoVersionSegment(), {writeJpeg(gradientImage(8, 8))})))
                  .sdrReason,
              "the photo announces a gain map, but holds none");
    // Only the last two bytes go, the room a JPEG's end marker takes. The values at the front are
    // still whole, yet the map is refused.
    EXPECT_EQ(readGainMap(byteView(assembleMultiPicture(base, isoVersionSegment(), {isoMap.chopped(2)}))).sdrReason,
              "the gain map is cut short");
    // Four zero bytes make a block that states a version and nothing more, which is enough for the
    // photo to announce a map but not for the map itself.
    EXPECT_EQ(readGainMap(byteView(assembleMultiPicture(base, isoVersionSegment(),
                                                        {mapJpeg(isoGainMapSegment(QByteArray(4, '\0')))})))
                  .sdrReason,
              "the gain map's ISO 21496-1 block has no values");
}

TEST(JpegGainMap, PicturesListedAgainAreWalkedOnce)
{
    // Forty entries naming one depth picture, the gain map after them: still found.
    const QByteArray depth = writeJpeg(gradientImage(16, 12));
    const QByteArray map = mapJpeg(isoGainMapSegment(isoGainMapBlock(1, 0, 2.5, 0, 2.5, 1, 0, 0)));
    // With the photo as entry 0, the depth copies are entries 1 to 41 and the map is entry 42.
    QList<QByteArray> others(41, depth);
    others.append(map);
    QByteArray file = assembleMultiPicture(writeJpeg(quadrantImage(64, 48)), isoVersionSegment(), others);
    // Skips the MPF signature, then the 8-byte TIFF header, the 2-byte tag count, three 12-byte
    // tags and the 4-byte link to the next directory. The 16-byte picture entries follow, assuming
    // the fixture writes this layout.
    const qsizetype entries = file.indexOf(QByteArray("MPF\0", 4)) + 4 + 8 + 2 + 3 * 12 + 4;
    // The offset field sits 8 bytes into an entry, so entry 1 has it at 16 + 8 = 24.
    const QByteArray firstDepthAt = file.mid(entries + 16 + 8, 4);
    // Points entries 2 to 41 at the first depth picture. Each replacement is four bytes for four,
    // so nothing moves and the map's own offset stays right.
    for (int i = 2; i <= 41; ++i)
        file.replace(entries + 16 * i + 8, 4, firstDepthAt);
    const GainMapReading reading = readGainMap(byteView(file));
    ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
    // The length identifies the map as the picture that was found.
    EXPECT_EQ(reading.gainMap->length, std::uint64_t(map.size()));
}

TEST(JpegGainMap, AMapBeyondWhatAPhotoOfItsSizeCanHoldIsNotRead)
{
    // A small photo whose index puts its map 80 MiB on, in a file that is read through a window of
    // its own: zeros up to the map (nothing is stored for them).
    const QByteArray map = mapJpeg(isoGainMapSegment(isoGainMapBlock(1, 0, 2.5, 0, 2.5, 1, 0, 0)));
    const QByteArray photo = assembleMultiPicture(writeJpeg(quadrantImage(64, 48)), isoVersionSegment(), {map});
    // The map is the last thing in the file, so taking its length off leaves where it began.
    const qsizetype primary = photo.size() - map.size();
    const std::uint64_t mapAt = std::uint64_t(80) << 20, size = mapAt + std::uint64_t(map.size());
    QByteArray moved = photo.left(primary);
    // Offsets in the index count from the TIFF header, just after the signature, not from the
    // start of the file.
    const qsizetype tiff = moved.indexOf(QByteArray("MPF\0", 4)) + 4;
    // The sum reaches the entries as in the test above, then steps over the photo's entry (16) to
    // the offset field (8) of the map's. The distance, a little under 83886080, fits the four
    // bytes.
    putBigEndian(moved, tiff + 8 + 2 + 3 * 12 + 4 + 16 + 8, quint32(mapAt - std::uint64_t(tiff)), 4);
    std::uint64_t largestRead = 0;
    // Stands in for a file of over 80 MiB and notes the longest read asked of it. A position below
    // the photo's end gives photo bytes, one from the map's start gives map bytes, and the gap
    // gives zeros. A read that runs past the end comes back short.
    const ReadAt read = [&](std::uint64_t offset, std::uint64_t length) {
        largestRead = std::max(largestRead, length);
        std::string bytes;
        for (std::uint64_t at = offset; at < std::min(offset + length, size); ++at)
            bytes += at < std::uint64_t(moved.size()) ? moved[qsizetype(at)]
                     : at >= mapAt                    ? map[qsizetype(at - mapAt)]
                                                      : '\0';
        return bytes;
    };
    const GainMapReading reading = readGainMap(read, size);
    EXPECT_FALSE(reading.gainMap);
    EXPECT_EQ(reading.sdrReason, "the gain map lies beyond the bytes a photo of this size can hold");
    // The limit is 1 MiB, so the refusal must come without fetching the stretch up to the map.
    EXPECT_LT(largestRead, std::uint64_t(1) << 20);
}

TEST(JpegGainMap, TheMapTurnsWithThePhotosExifOrientation)
{
    // A photo stored turned, as a camera does, and its map stored the same way; each upright
    // shows the quadrants in their places.
    const QImage upright = quadrantImage(64, 48), uprightMap = quadrantImage(32, 24);
    // The map is stored turned like the photo but gets no Exif of its own, so its orientation can
    // only come from the photo's.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        JpegFixture photo;
        // Exif keeps the orientation as a 16-bit number, and Exiv2 picks the stored type from the
        // type assigned here.
        photo.exif = exifBlock([&](Exiv2::ExifData &exif) { exif["Exif.Image.Orientation"] = uint16_t(orientation); });
        photo.fullChroma = true;
        JpegFixture colour;
        colour.fullChroma = true;
        // Three channels in the block go with a colour map, which is why RGB pixels are expected
        // below.
        const QByteArray map = withSegmentsFirst(writeJpeg(storedForOrientation(uprightMap, orientation), colour),
                                                 isoGainMapSegment(isoGainMapBlock(3, 0, 2, 0, 2, 1, 0, 0)));
        const QByteArray file = assembleMultiPicture(writeJpeg(storedForOrientation(upright, orientation), photo),
                                                     isoVersionSegment(), {map});
        DecodeOptions options;
        options.gainMap = true;
        const DecodeResult decoded = decodePhoto(file, options);
        ASSERT_TRUE(decoded) << decoded.error.toStdString();
        ASSERT_TRUE(decoded.photo->gainMap && decoded.photo->gainMap->map)
            << decoded.photo->gainMap->sdrReason.toStdString();
        // For orientations 5 to 8 the stored picture is 48 by 64, so this size comes out only if
        // the turn was applied.
        EXPECT_EQ(decoded.photo->image.size(), upright.size());
        EXPECT_EQ(decoded.photo->gainMap->map->orientation, orientation);
        // The size is the upright one, even though the orientation is kept beside it.
        EXPECT_EQ(decoded.photo->gainMap->map->size, (PixelSize{32, 24}));
        const QImage &pixels = decoded.photo->gainMap->pixels;
        ASSERT_EQ(pixels.size(), uprightMap.size());
        EXPECT_EQ(pixels.format(), QImage::Format_RGB888);
        const std::vector<QRgb> corners = cornerColors(pixels), expected = cornerColors(uprightMap);
        // Corners are compared in the same order on both sides, so a wrong turn or flip would pair
        // different quadrants. The tolerance of 12 leaves room for JPEG loss.
        for (std::size_t c = 0; c < corners.size(); ++c)
            EXPECT_LE(channelDistance(corners[c], expected[c]), 12) << "corner " << c;
    }
}

} // namespace
} // namespace vistrel
