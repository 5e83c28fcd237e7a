// HEIF gain maps made in the tests (ToneMapHeifFixture.h): an iPhone photo of iOS 18 with its
// tone-map item, one of iOS 17 with Apple's map alone, in every orientation the boxes give.

#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/hdr/GainMapReader.h"
#include "media/hdr/HeifGainMap.h"

#include "media/GainMapFixtures.h"
#include "media/MediaFixtures.h"
#include "media/ToneMapHeifFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vistrel {
namespace {

using namespace vistrel::test;

QByteArray iphoneExif(const QByteArray &makerNote)
{
    return exifBlock([&](Exiv2::ExifData &exif) {
        exif["Exif.Image.Make"] = "Apple";
        exif["Exif.Image.Model"] = "iPhone 16 Pro";
        if (!makerNote.isEmpty()) {
            Exiv2::DataValue note(Exiv2::undefined);
            note.read(reinterpret_cast<const Exiv2::byte *>(makerNote.constData()), long(makerNote.size()));
            exif.add(Exiv2::ExifKey("Exif.Photo.MakerNote"), &note);
        }
    });
}

PhotoGainMap decodedGainMap(const QByteArray &bytes, QImage *photo = nullptr)
{
    DecodeOptions options;
    options.gainMap = true;
    DecodeResult decoded = decodePhoto(bytes, options);
    if (!decoded || !decoded.photo->gainMap) {
        ADD_FAILURE() << "the photo does not decode: " << decoded.error.toStdString();
        return {};
    }
    if (photo)
        *photo = decoded.photo->image;
    return *decoded.photo->gainMap;
}

TEST(HeifGainMap, AnIos18PhotoGivesTheValuesOfItsToneMapItemAndTheMapOfItsTwoInputs)
{
    const ToneMapHeif heif = writeToneMapHeif(quadrantImage(64, 48), iphoneExif(appleMakerNote(1.2, 0.0)));
    ASSERT_FALSE(heif.bytes.isEmpty()) << "libheif could not write the fixture (no HEVC encoder?)";
    const GainMapReading reading = readGainMap(byteView(heif.bytes));
    ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
    const GainMap &map = *reading.gainMap;
    // The fixture's payload: over a common denominator of 1, headroom 0 to 2, boost 0 to 2.
    EXPECT_EQ(map.source, GainMapSource::heifToneMap);
    EXPECT_EQ(map.metadata.channelCount, 1);
    EXPECT_EQ(map.metadata.baseHeadroom, 0);
    EXPECT_EQ(map.metadata.alternateHeadroom, 2) << "the tone-map item's, not the maker note's 3 stops";
    EXPECT_EQ(map.metadata.channel[0], (GainMapChannel{0, 2, 1, 0, 0}));
    EXPECT_FALSE(map.metadata.useBaseColourSpace);
    EXPECT_EQ(map.size, (PixelSize{32, 24}));
    EXPECT_EQ(map.channels, 1);

    QImage photo;
    const PhotoGainMap decoded = decodedGainMap(heif.bytes, &photo);
    ASSERT_TRUE(decoded.map) << decoded.sdrReason.toStdString();
    EXPECT_EQ(photo.size(), QSize(64, 48));
    EXPECT_EQ(decoded.pixels.size(), QSize(32, 24));
    EXPECT_EQ(decoded.pixels.format(), QImage::Format_Grayscale8);
}

TEST(HeifGainMap, AnIos17PhotoTakesItsHeadroomFromTheMapsXmpElseTheMakerNote)
{
    const struct {
        const char *name;
        QByteArray makerNote;
        QByteArray mapXmp;
        double stops;
    } cases[] = {
        {"maker note, tag 33 below 1", appleMakerNote(0.5, 0.005), {}, 1.8 - 20 * 0.005},
        {"maker note, tag 33 of 1 or more", appleMakerNote(1.5, 0.5), {}, 2.303 - 0.303 * 0.5},
        {"the map's XMP headroom first", appleMakerNote(1.5, 0.0), appleMapXmp(2.0), 1.0},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        ToneMapHeifOptions options;
        options.toneMapItem = false;
        options.gainMapXmp = entry.mapXmp;
        const ToneMapHeif heif = writeToneMapHeif(quadrantImage(64, 48), iphoneExif(entry.makerNote), options);
        ASSERT_FALSE(heif.bytes.isEmpty());
        const GainMapReading reading = readGainMap(byteView(heif.bytes));
        ASSERT_TRUE(reading.gainMap) << reading.sdrReason;
        EXPECT_EQ(reading.gainMap->source, GainMapSource::appleHeic);
        EXPECT_NEAR(reading.gainMap->metadata.headroomStops(), entry.stops, 1e-9);
        EXPECT_EQ(reading.gainMap->metadata.channel[0].max, reading.gainMap->metadata.alternateHeadroom);
    }

    // Without either, the map cannot be applied: the photo reads as SDR, and says why.
    ToneMapHeifOptions options;
    options.toneMapItem = false;
    const ToneMapHeif bare = writeToneMapHeif(quadrantImage(64, 48), iphoneExif({}), options);
    const GainMapReading reading = readGainMap(byteView(bare.bytes));
    EXPECT_FALSE(reading.gainMap);
    EXPECT_EQ(reading.sdrReason, "the Apple gain map comes with no headroom");
}

// The luma (as a grey gain map holds it) of the middle of each quadrant.
std::vector<int> quadrantLevels(const QImage &image)
{
    std::vector<int> levels;
    for (const auto &[fx, fy] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}) {
        const QColor c = image.pixelColor(int(fx * image.width()), int(fy * image.height()));
        levels.push_back(int(std::lround(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue())));
    }
    return levels;
}

TEST(HeifGainMap, TheMapTurnsWithThePhotoInEveryOrientation)
{
    // libheif writes each orientation as rotation and mirror boxes on the photo and on its second
    // picture (the map). The map decoded with its own boxes ignored and the photo's applied shows
    // the quadrants where libheif shows them in the photo.
    const QImage picture = quadrantImage(64, 48);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        ToneMapHeifOptions options;
        options.orientation = heif_orientation(orientation);
        const ToneMapHeif heif = writeToneMapHeif(picture, iphoneExif({}), options);
        ASSERT_FALSE(heif.bytes.isEmpty());
        QImage photo;
        const PhotoGainMap decoded = decodedGainMap(heif.bytes, &photo);
        ASSERT_TRUE(decoded.map) << decoded.sdrReason.toStdString();
        const QSize half = photo.size() / 2;
        EXPECT_EQ(decoded.map->size, (PixelSize{half.width(), half.height()}));
        ASSERT_EQ(decoded.pixels.size(), half);
        const std::vector<int> expected = quadrantLevels(photo), levels = quadrantLevels(decoded.pixels);
        for (std::size_t q = 0; q < 4; ++q)
            EXPECT_NEAR(levels[q], expected[q], 6) << "quadrant " << q;
        // The boxes are there: the photo lies across for 5 to 8, its quadrants move for the others.
        EXPECT_EQ(photo.size(), orientation >= 5 ? picture.size().transposed() : picture.size());
        const std::vector<int> unturned = quadrantLevels(picture);
        if (orientation == 1) {
            for (std::size_t q = 0; q < 4; ++q)
                EXPECT_NEAR(expected[q], unturned[q], 3);
        }
        if (orientation > 1 && orientation < 5) {
            EXPECT_GT(std::abs(expected[0] - unturned[0]), 20) << "the top left quadrant moved";
        }
    }
}

TEST(HeifGainMap, RotationAndMirrorBoxesMakeTheEquivalentExifOrientation)
{
    const struct {
        std::vector<HeifTransform> transforms;
        int orientation;
    } cases[] = {
        {{}, 1},
        {{{false, 1}}, 8},                         // a quarter turn counter-clockwise
        {{{false, 2}}, 3},                         // half a turn
        {{{false, 3}}, 6},                         // three quarters counter-clockwise: one clockwise
        {{{true, 1}}, 2},                          // left and right
        {{{true, 0}}, 4},                          // top and bottom
        {{{false, 3}, {true, 1}}, 5},              // turned, then flipped left and right: transposed
        {{{false, 3}, {true, 0}}, 7},              // turned, then flipped top and bottom: transversed
        {{{true, 1}, {false, 1}}, 5},              // flipped, then turned the other way
        {{{false, 1}, {false, 1}, {false, 2}}, 1}, // a whole turn
    };
    for (const auto &entry : cases)
        EXPECT_EQ(heifTransformsOrientation(entry.transforms), entry.orientation);
}

} // namespace
} // namespace vistrel
