// The blocks an Ultra HDR file is written with: ISO 21496-1 values as fractions that read back as
// they were, and a gain-map JPEG that decodes to its pixels with its values beside them.

#include "media/ByteView.h"
#include "media/hdr/GainMapJpeg.h"
#include "media/hdr/GainMapSegments.h"
#include "media/hdr/GainMapXmp.h"
#include "media/hdr/IsoGainMapBlock.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>

namespace vistrel {
namespace {

// Checks the writing side by passing its output to the matching reader: numbers become fractions,
// metadata becomes an ISO segment, an image becomes a gain-map JPEG, and a photo's XMP gains its
// gain-map entries. Most tests compare what the reader returns with the input, so a change to a
// layout on one side alone shows up as a mismatch. The tests share no state and can run in any
// order.
TEST(GainMapWriting, FractionsGiveBackTheValueTheyWereReadFrom)
{
    const struct {
        double value;
        // Selects the range for the numerator: up to 2147483647 either side of zero when signed, 0
        // to 4294967295 when not.
        bool isSigned;
    } cases[] = {
        {9646899.0 / 4194304.0, false}, // a tone-map item's headroom, over 2^22
        {1.0 / 64, true},
        {-14.300000190734863, true}, // a float's value, from XMP
        {1e-7, true},
        {0, false},
        {3.5, false},
        {-0.256907, true},
        {2.1803970960755414, false},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.value);
        const Fraction f = closestFraction(entry.value, entry.isSigned);
        // Stops here on a zero denominator, which the division below could not use.
        ASSERT_GT(f.denominator, 0u);
        EXPECT_LE(std::abs(f.numerator), entry.isSigned ? 0x7FFFFFFFLL : 0xFFFFFFFFLL);
        // The relative part allows 3.5e-9 for 3.5. For 0 it vanishes and for 1e-7 it is only
        // 1e-16, so the absolute 1e-12 carries the small values.
        EXPECT_NEAR(double(f.numerator) / f.denominator, entry.value, std::abs(entry.value) * 1e-9 + 1e-12);
    }
    // Exactly, when the value was such a fraction.
    const Fraction headroom = closestFraction(9646899.0 / 4194304.0, false);
    // 9646899 is odd and the denominator is a power of two, so the fraction is already in lowest
    // terms and no smaller pair equals it.
    EXPECT_EQ(headroom.numerator, 9646899);
    EXPECT_EQ(headroom.denominator, 4194304u);
    // No fraction of 32 bits holds a negative unsigned value or one past the range: the nearest end.
    EXPECT_EQ(closestFraction(-1, false).numerator, 0);
    EXPECT_EQ(closestFraction(1e12, true).numerator, 0x7FFFFFFF);
}

TEST(GainMapWriting, IsoBlocksReadBackAsTheyWereWritten)
{
    // The channels differ from each other, so a reader or writer that mixes up channels shows.
    GainMapMetadata three;
    three.channelCount = 3;
    three.channel = {GainMapChannel{-0.25, 3.5, 1, 1.0 / 64, 1.0 / 64}, GainMapChannel{0, 2, 2.2, 0, 0.5},
                     GainMapChannel{-1, 1, 0.5, 1e-7, 1e-7}};
    three.baseHeadroom = 0.5;
    three.alternateHeadroom = 3.5;
    three.useBaseColourSpace = false;
    three.backwardDirection = true;
    GainMapMetadata one;
    // All three channels are filled because the loop below compares three whatever the channel
    // count, so the reader has to give each of them these values.
    one.channel.fill({0.125, 2.3, 1, 0, 0});
    one.alternateHeadroom = 2.3;
    for (const GainMapMetadata &metadata : {three, one}) {
        const QByteArray segment = isoMetadataApp2(metadata);
        ASSERT_TRUE(segment.startsWith(QByteArray(isoGainMapIdentifier.data(), isoGainMapIdentifier.size())));
        // The reader takes the block without its identifier, so the view starts just past it.
        const IsoGainMapBlock block = readIsoGainMapBlock(byteView(segment).substr(isoGainMapIdentifier.size()));
        ASSERT_EQ(block.kind, IsoGainMapBlock::Kind::metadata) << block.problem;
        EXPECT_EQ(block.metadata.channelCount, metadata.channelCount);
        EXPECT_EQ(block.metadata.useBaseColourSpace, metadata.useBaseColourSpace);
        EXPECT_EQ(block.metadata.backwardDirection, metadata.backwardDirection);
        EXPECT_NEAR(block.metadata.alternateHeadroom, metadata.alternateHeadroom, 1e-9);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(block.metadata.channel[c].min, metadata.channel[c].min, 1e-9);
            EXPECT_NEAR(block.metadata.channel[c].max, metadata.channel[c].max, 1e-9);
            EXPECT_NEAR(block.metadata.channel[c].gamma, metadata.channel[c].gamma, 1e-9);
            // Offsets get a tighter bound than the other values: 1e-9 would already be one percent
            // of the 1e-7 used above.
            EXPECT_NEAR(block.metadata.channel[c].baseOffset, metadata.channel[c].baseOffset, 1e-12);
            EXPECT_NEAR(block.metadata.channel[c].alternateOffset, metadata.channel[c].alternateOffset, 1e-12);
        }
    }
    // The temporary segment lives until the end of this statement, long enough for the view that
    // is read here.
    const IsoGainMapBlock version = readIsoGainMapBlock(byteView(isoVersionApp2()).substr(isoGainMapIdentifier.size()));
    EXPECT_EQ(version.kind, IsoGainMapBlock::Kind::versionOnly);
}

TEST(GainMapWriting, AMapJpegDecodesToItsPixelsWithItsValuesInItsXmp)
{
    GainMapMetadata metadata;
    metadata.channel.fill({-0.5, 2.75, 1, 1.0 / 64, 1.0 / 64});
    metadata.alternateHeadroom = 2.75;
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB888}) {
        // Neither side is a multiple of 8, so the JPEG's blocks at the right and bottom edges are
        // only partly filled.
        QImage map(37, 21, format);
        // The largest values are 36 * 6 = 216 and 20 * 12 = 240, so every colour stays within 0 to
        // 255.
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                map.setPixelColor(x, y, QColor(x * 6, y * 12, 128));
        const std::optional<QByteArray> jpeg = encodeGainMapJpeg(map, metadata, 100);
        ASSERT_TRUE(jpeg);
        QBuffer buffer;
        // The data must be set while the buffer is closed; the image reader opens it itself.
        buffer.setData(*jpeg);
        QImageReader reader(&buffer, "jpeg");
        const QImage decoded = reader.read();
        // A failed read gives a null image of size 0 by 0, which must not reach the pixel loop.
        ASSERT_EQ(decoded.size(), map.size());
        EXPECT_EQ(decoded.isGrayscale(), format == QImage::Format_Grayscale8);
        int largest = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                // The expected colour is read back from the map, since a grey map has already
                // reduced what was set to one level.
                const QColor a = decoded.pixelColor(x, y), b = map.pixelColor(x, y);
                largest = std::max({largest, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                    std::abs(a.blue() - b.blue())});
            }
        EXPECT_LE(largest, 2);
        // Its XMP, found as a reader finds it, gives the values back.
        const qsizetype at = jpeg->indexOf("<x:xmpmeta"), end = jpeg->indexOf("</x:xmpmeta>");
        // A missing tag gives -1, which would turn into a huge offset in the cast below. Position
        // 0 is out too, as a JPEG starts with its own marker.
        ASSERT_GT(at, 0);
        ASSERT_GT(end, at);
        // The end position is where the closing tag starts; its 12 characters are added so that
        // the packet includes it.
        const GainMapXmp xmp = readGainMapXmp(byteView(*jpeg).substr(size_t(at), size_t(end + 12 - at)));
        ASSERT_TRUE(xmp.metadata) << xmp.metadataProblem;
        EXPECT_NEAR(xmp.metadata->channel[0].min, -0.5, 1e-12);
        EXPECT_NEAR(xmp.metadata->channel[0].max, 2.75, 1e-12);
        EXPECT_NEAR(xmp.metadata->alternateHeadroom, 2.75, 1e-12);
    }
    // A 32-bit image is refused with an empty result, not converted.
    EXPECT_FALSE(encodeGainMapJpeg(QImage(4, 4, QImage::Format_RGB32), metadata, 100));
}

TEST(GainMapWriting, ThePrimarysXmpKeepsItsTagsBesideTheDirectory)
{
    const QByteArray tagged = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                              "rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"4\"/>"
                              "</rdf:RDF></x:xmpmeta>";
    // The empty packet stands for a photo that has no XMP to merge with.
    for (const QByteArray &packet : {tagged, QByteArray()}) {
        const QByteArray merged = primaryXmpPacket(packet, 12345);
        const GainMapXmp xmp = readGainMapXmp(byteView(merged));
        EXPECT_TRUE(xmp.hdrgm);
        EXPECT_TRUE(xmp.containerGainMap);
        EXPECT_TRUE(merged.contains("Item:Length=\"12345\""));
        // The rating must survive when the packet had one, and must not appear when there was
        // none.
        EXPECT_EQ(merged.contains("xmp:Rating=\"4\""), !packet.isEmpty());
    }
}

} // namespace
} // namespace vistrel
