// Damaged gain maps, made here from the real samples: each photo still reads, as SDR, with the
// reason an export can give.

#include "media/ByteView.h"
#include "media/codecs/ImageDecoder.h"
#include "media/hdr/GainMapReader.h"

#include "media/HostileFixtures.h"
#include "support/HdrSamples.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

QByteArray failureSample(const char *name) { return readFile(hdrSample(name)); }

// The sample's gain map as it reads undamaged.
GainMap mapOf(const QByteArray &bytes)
{
    const GainMapReading reading = readGainMap(byteView(bytes));
    if (!reading.gainMap)
        ADD_FAILURE() << "the sample reads with no gain map: " << reading.sdrReason;
    return reading.gainMap.value_or(GainMap{});
}

// The sample with the height of its gain map's frame header changed: a map of another shape.
QByteArray withMapHeight(const QByteArray &bytes, int height)
{
    const GainMap map = mapOf(bytes);
    QByteArray changed = bytes;
    const qsizetype frame = changed.indexOf("\xFF\xC0", qsizetype(map.offset));
    putBigEndian(changed, frame + 5, quint32(height), 2);
    return changed;
}

// The sample with the offset of its MPF index's second picture changed.
QByteArray withSecondPictureAt(const QByteArray &bytes, quint32 offset, bool bigEndian)
{
    QByteArray changed = bytes;
    const qsizetype tiff = changed.indexOf(QByteArray("MPF\0", 4)) + 4;
    // The entries' offset, in the third directory entry (after the header, the count and two entries).
    const auto get = [&](qsizetype at) {
        return bigEndian ? quint32(quint8(changed[at]) << 24 | quint8(changed[at + 1]) << 16 |
                                   quint8(changed[at + 2]) << 8 | quint8(changed[at + 3]))
                         : quint32(quint8(changed[at + 3]) << 24 | quint8(changed[at + 2]) << 16 |
                                   quint8(changed[at + 1]) << 8 | quint8(changed[at]));
    };
    const qsizetype entries = tiff + get(tiff + 4) + 2 + 2 * 12 + 8;
    const qsizetype second = tiff + get(entries) + 16 + 8;
    bigEndian ? putBigEndian(changed, second, offset, 4) : putLittleEndian(changed, second, offset, 4);
    return changed;
}

QByteArray replaced(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = bytes.indexOf(from);
    if (at < 0)
        ADD_FAILURE() << "the sample holds no " << from.toHex().toStdString();
    else
        bytes.replace(at, from.size(), to);
    return bytes;
}

TEST(GainMapFailures, ADamagedMapLeavesThePhotoSdrWithTheReason)
{
    ASSERT_TRUE(QDir(QString::fromUtf8(hdrSampleFolder)).exists())
        << "the HDR samples are not at " << hdrSampleFolder << " (../shared/testdata/hdr beside the project)";
    const QByteArray uhdr = failureSample("libgd__uhdr_sample.jpg"),
                     paris = failureSample("libavif__paris_exif_xmp_gainmap_bigendian.jpg"),
                     parisLittle = failureSample("libavif__paris_exif_xmp_gainmap_littleendian.jpg"),
                     seine = failureSample("libavif__seine_sdr_gainmap_srgb.jpg"),
                     apple = failureSample("libavif__apple_gainmap_old.jpg"),
                     samsung = failureSample("pillow_heif__aux_YCbCr_samsung_s25u_hdrgainmap.heic");
    const GainMap parisMap = mapOf(paris), uhdrMap = mapOf(uhdr);
    QByteArray dataStops = uhdr; // the map's data zeroed from its middle on: no end marker where the index says
    dataStops.replace(qsizetype(uhdrMap.offset + uhdrMap.length / 2), qsizetype(uhdrMap.length / 2),
                      QByteArray(qsizetype(uhdrMap.length / 2), '\0'));
    // The Samsung map's size box (1000 x 462) made 1000 x 900; its tone-map item of version 1.
    const QByteArray samsungMapSize = QByteArray::fromHex("69737065000000000000"
                                                          "03e8000001ce");
    const QByteArray toneMap = QByteArray::fromHex("000000000040000000000000000100933333");

    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"a map of another shape", withMapHeight(uhdr, 360),
         "the gain map is 1280 x 360, not of the photo's shape (1280 x 720)"},
        {"an Apple map of another shape", withMapHeight(apple, 100), "not of the photo's shape"},
        {"the file cut in the map", paris.left(qsizetype(parisMap.offset + parisMap.length / 2)),
         "the gain map is cut short"},
        {"the map's data stopping early", dataStops, "the gain map is cut short"},
        {"MPF pointing outside the file", withSecondPictureAt(paris, 0x7FFFFFF0, true),
         "the MPF index points outside the file"},
        {"MPF pointing outside, little-endian", withSecondPictureAt(parisLittle, 0x7FFFFFF0, false),
         "the MPF index points outside the file"},
        {"MPF pointing at no picture", withSecondPictureAt(paris, 40, true), "the MPF index points at no picture"},
        {"the photo alone", paris.left(qsizetype(parisMap.offset)), "the MPF index points outside the file"},
        {"XMP saying HDR with no MPF index", replaced(seine, QByteArray("MPF\0", 4), QByteArray("MPX\0", 4)),
         "the photo announces a gain map, but has no MPF index to find it by"},
        {"an Apple map with no headroom", replaced(apple, QByteArray("Apple iOS\0", 10), QByteArray("Apple iOX\0", 10)),
         "the Apple gain map comes with no headroom"},
        {"a HEIF map of another shape",
         replaced(samsung, samsungMapSize,
                  QByteArray::fromHex("69737065000000000000"
                                      "03e800000384")),
         "the gain map is 1000 x 900, not of the photo's shape (4000 x 1848)"},
        {"a tone-map item of another version", replaced(samsung, toneMap, QByteArray(1, 1) + toneMap.mid(1)),
         "the tone-map item is of version 1"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const GainMapReading reading = readGainMap(byteView(entry.bytes));
        EXPECT_FALSE(reading.gainMap);
        EXPECT_NE(reading.sdrReason.find(entry.reason), std::string::npos) << reading.sdrReason;
        // The photo itself reads, as SDR, the reason kept for the export's warning.
        DecodeOptions options;
        options.gainMap = true;
        const DecodeResult decoded = decodePhoto(entry.bytes, options);
        ASSERT_TRUE(decoded) << decoded.error.toStdString();
        ASSERT_TRUE(decoded.photo->gainMap);
        EXPECT_FALSE(decoded.photo->gainMap->map);
        EXPECT_TRUE(decoded.photo->gainMap->pixels.isNull());
        EXPECT_EQ(decoded.photo->gainMap->sdrReason.toStdString(), reading.sdrReason);
    }
}

TEST(GainMapFailures, AMapWhosePixelsCannotBeDecodedIsDroppedWithTheDecodersReason)
{
    // The segments are whole, a table in them is not: the file reads as HDR until the map is
    // decoded, then as SDR.
    const QByteArray apple = failureSample("libavif__apple_gainmap_old.jpg");
    const GainMap map = mapOf(apple);
    QByteArray scrambled = apple;
    // The map's first Huffman table made one of more codes than 16 bits can hold.
    const qsizetype table = scrambled.indexOf("\xFF\xC4", qsizetype(map.offset));
    ASSERT_GT(table, 0);
    scrambled.replace(table + 5, 16, QByteArray(16, char(0xFF)));
    ASSERT_TRUE(readGainMap(byteView(scrambled)).gainMap);
    DecodeOptions options;
    options.gainMap = true;
    const DecodeResult decoded = decodePhoto(scrambled, options);
    ASSERT_TRUE(decoded) << decoded.error.toStdString();
    ASSERT_TRUE(decoded.photo->gainMap);
    EXPECT_FALSE(decoded.photo->gainMap->map);
    EXPECT_TRUE(decoded.photo->gainMap->sdrReason.startsWith("the gain map cannot be decoded: "))
        << decoded.photo->gainMap->sdrReason.toStdString();
}

} // namespace
} // namespace vistrel
