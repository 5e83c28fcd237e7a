// The readers of the blocks gain maps come with: ISO 21496-1 blocks, MPF indexes, Apple's maker
// note and the XMP of hdrgm, GContainer and Apple, each on bytes laid out here as the formats do.

#include "media/ByteView.h"
#include "media/hdr/AppleHeadroom.h"
#include "media/hdr/GainMapXmp.h"
#include "media/hdr/IsoGainMapBlock.h"
#include "media/hdr/MultiPictureIndex.h"

#include "media/GainMapFixtures.h"
#include "media/ToneMapHeifFixture.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Checks the media/hdr readers one at a time on small byte arrays, with no image decoded along the
// way. The fixtures build a well-formed block, index, maker note or XMP packet, the test passes it
// through byteView to its reader, and the returned fields are compared with the numbers that went
// in. For the failing cases a good input is usually patched, shortened or given one bad value, and
// the reader must then return no usable result, in most cases with a reason whose key words are
// matched. ASSERT guards come before the reads that depend on them, so a failed parse stops the
// test there with the reader's own reason.
TEST(IsoGainMapBlock, ValuesReadAsFractionsWithOrWithoutACommonDenominator)
{
    // The fixture's tone-map payload: one channel over a common denominator of 1.
    const IsoGainMapBlock common = readToneMapItem(byteView(defaultToneMapPayload()));
    ASSERT_EQ(common.kind, IsoGainMapBlock::Kind::metadata) << common.problem;
    EXPECT_EQ(common.metadata.channelCount, 1);
    EXPECT_EQ(common.metadata.baseHeadroom, 0);
    EXPECT_EQ(common.metadata.alternateHeadroom, 2);
    EXPECT_EQ(common.metadata.channel[0], (GainMapChannel{0, 2, 1, 0, 0}));
    EXPECT_EQ(common.metadata.channel[2], common.metadata.channel[0]) << "one channel stands for all three";
    EXPECT_FALSE(common.metadata.useBaseColourSpace);

    // Three channels, each value its own fraction; a negative minimum and offsets.
    const IsoGainMapBlock separate =
        readIsoGainMapBlock(byteView(isoGainMapBlock(3, 0.25, 3.5, -0.5, 3.25, 0.75, 0.015625, 0.03125)));
    ASSERT_EQ(separate.kind, IsoGainMapBlock::Kind::metadata) << separate.problem;
    EXPECT_EQ(separate.metadata.channelCount, 3);
    EXPECT_TRUE(separate.metadata.useBaseColourSpace);
    EXPECT_EQ(separate.metadata.baseHeadroom, 0.25);
    EXPECT_EQ(separate.metadata.alternateHeadroom, 3.5);
    // All five values are sums of powers of two (0.015625 is 1/64, 0.03125 is 1/32), so a double
    // holds them exactly and the comparison needs no tolerance. The order in the braces is
    // minimum, maximum, gamma, base offset, alternate offset.
    for (const GainMapChannel &channel : separate.metadata.channel)
        EXPECT_EQ(channel, (GainMapChannel{-0.5, 3.25, 0.75, 0.015625, 0.03125}));
    // The same headrooms and gain range with the fixture's last flag set. The minimum has to be
    // read as a signed numerator: taken as unsigned, -0.5 would come out as a huge positive
    // number.
    EXPECT_EQ(readIsoGainMapBlock(byteView(isoGainMapBlock(3, 0.25, 3.5, -0.5, 3.25, 0.75, 0, 0, true)))
                  .metadata.channel[1]
                  .min,
              -0.5);
}

TEST(IsoGainMapBlock, ABlockThatCannotApplyIsUnreadableAndSaysWhy)
{
    // A block that reads well, which the patched cases start from. The arguments are channels,
    // base and alternate headroom, minimum, maximum, gamma and the two offsets: here one channel
    // going from 0 to 2 stops.
    const QByteArray good = isoGainMapBlock(1, 0, 2, 0, 2, 1, 0, 0);
    // Works on a copy, so a case never sees another's change. withByte(1, 1) sets the low byte of
    // the big-endian 16-bit minimum version at the block's start, making it 1.
    const auto withByte = [&](qsizetype at, char value) {
        QByteArray bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Separate fractions: flags at 4, then base headroom (5, 9), alternate (13, 17), min, max, gamma...
    const struct {
        const char *name;
        // For the zero denominator, left(9) keeps the flags and the base headroom's numerator
        // (bytes 5 to 8), four zero bytes take the place of bytes 9 to 12, and mid(13) goes on
        // with the alternate headroom, so the length and all later fields stay as they were.
        QByteArray block;
        IsoGainMapBlock::Kind kind;
        // Only a part of the message, so its wording may change around these words but the cause
        // it names may not.
        const char *problem;
    } cases[] = {
        {"the primary's versions only", QByteArray(4, '\0'), IsoGainMapBlock::Kind::versionOnly, ""},
        {"a newer minimum version", withByte(1, 1), IsoGainMapBlock::Kind::unreadable, "of version 1"},
        {"cut short", good.chopped(1), IsoGainMapBlock::Kind::unreadable, "cut short"},
        {"nothing", QByteArray(), IsoGainMapBlock::Kind::unreadable, "cut short"},
        {"a denominator of 0", good.left(9) + QByteArray(4, '\0') + good.mid(13), IsoGainMapBlock::Kind::unreadable,
         "over 0"},
        {"a gamma of 0", isoGainMapBlock(1, 0, 2, 0, 2, 0, 0, 0), IsoGainMapBlock::Kind::unreadable, "gamma"},
        {"a minimum over the maximum", isoGainMapBlock(1, 0, 2, 3, 2, 1, 0, 0), IsoGainMapBlock::Kind::unreadable,
         "minimum is above"},
        {"no headroom", isoGainMapBlock(1, 0, 0, 0, 2, 1, 0, 0), IsoGainMapBlock::Kind::unreadable, "headroom"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const IsoGainMapBlock block = readIsoGainMapBlock(byteView(entry.block));
        EXPECT_EQ(block.kind, entry.kind);
        EXPECT_NE(block.problem.find(entry.problem), std::string::npos) << block.problem;
    }
    // A tone-map item puts a version byte of its own ahead of the block. With that byte at 1 and
    // an intact block behind it, the reason has to name the item and not the block.
    EXPECT_NE(readToneMapItem(byteView(QByteArray(1, 1) + good)).problem.find("tone-map item is of version 1"),
              std::string::npos);
    EXPECT_EQ(readToneMapItem({}).kind, IsoGainMapBlock::Kind::unreadable);
}

// The MPF segment's payload (after "MPF\0") and where its TIFF header is in the file.
std::pair<QByteArray, qsizetype> multiPictureOf(const QByteArray &jpeg)
{
    // The explicit length 4 makes the closing zero byte part of the search. The jpeg must hold
    // this signature, as the positions that follow are all counted from it.
    const qsizetype at = jpeg.indexOf(QByteArray("MPF\0", 4));
    // The two bytes before the signature are the segment's big-endian length, which counts itself;
    // quint8 keeps bytes over 127 from turning negative. A stored 88 gives 86 here, and without
    // the 4 signature bytes a TIFF block of 82.
    const qsizetype length = (quint8(jpeg[at - 2]) << 8 | quint8(jpeg[at - 1])) - 2;
    // The position is returned too because the index counts its offsets from the TIFF header, and
    // the reader needs it to turn them into places in the file.
    return {jpeg.mid(at + 4, length - 4), at + 4};
}

TEST(MultiPictureIndex, PicturesAreFoundInEitherByteOrderWithTheirPlaceInTheFile)
{
    for (const bool bigEndian : {true, false}) {
        SCOPED_TRACE(bigEndian);
        // The two pictures differ in size, so entries that were swapped or read with the wrong
        // length would not match the bytes compared below.
        const QByteArray second = writeJpeg(gradientImage(8, 8)), third = writeJpeg(gradientImage(4, 4));
        const QByteArray file = assembleMultiPicture(writeJpeg(quadrantImage(32, 32)), {}, {second, third}, bigEndian);
        const auto [tiff, tiffAt] = multiPictureOf(file);
        const MultiPictureIndex index = readMultiPictureIndex(byteView(tiff), std::uint64_t(tiffAt));
        ASSERT_EQ(index.pictures.size(), 3u) << index.problem;
        // The extra pictures close the file, so what is left before them is the primary picture,
        // and the second picture starts right where it ends.
        const qsizetype primary = file.size() - second.size() - third.size();
        // The primary's offset stays 0, the start of the file, while the others are moved by the
        // TIFF header's position. Adding that position here as well would be wrong.
        EXPECT_EQ(index.pictures[0].offset, 0u);
        EXPECT_EQ(index.pictures[0].size, std::uint64_t(primary));
        EXPECT_EQ(index.pictures[1].offset, std::uint64_t(primary));
        EXPECT_EQ(file.mid(qsizetype(index.pictures[1].offset), qsizetype(index.pictures[1].size)), second);
        EXPECT_EQ(file.mid(qsizetype(index.pictures[2].offset), qsizetype(index.pictures[2].size)), third);
    }
}

TEST(MultiPictureIndex, AnIndexThatRunsPastItsSegmentOrListsOnePictureGivesNone)
{
    const QByteArray file =
        assembleMultiPicture(writeJpeg(quadrantImage(32, 32)), {}, {writeJpeg(gradientImage(8, 8))});
    const auto [tiff, tiffAt] = multiPictureOf(file);
    // The entries' tag is the third of the directory: its count at 8 + 2 + 2 * 12 + 4.
    QByteArray oneEntry = tiff, pastTheEnd = tiff, oddCount = tiff;
    // An entry takes 16 bytes, so a count of 16 lists the primary alone and leaves no second
    // picture that could be a map.
    putBigEndian(oneEntry, 38, 16, 4);
    // The directory entry's offset field follows its count, at 38 + 4 = 42. Set to the segment's
    // size, it makes the entries begin exactly where the data ends.
    putBigEndian(pastTheEnd, 42, quint32(tiff.size()), 4);
    // 33 is two entries and one byte over, not a whole number of entries.
    putBigEndian(oddCount, 38, 33, 4);
    // The last two have a byte-order mark that is neither II nor MM, and a cut at 20 bytes, inside
    // the first directory entry, which runs from 10 to 22.
    for (const QByteArray &damaged :
         {oneEntry, pastTheEnd, oddCount, QByteArray("XX\0*", 4) + tiff.mid(4), tiff.left(20)}) {
        const MultiPictureIndex index = readMultiPictureIndex(byteView(damaged), std::uint64_t(tiffAt));
        EXPECT_TRUE(index.pictures.empty());
        EXPECT_FALSE(index.problem.empty());
    }
    // However many an index claims, at most 64 are read.
    QList<QByteArray> many(100, writeJpeg(gradientImage(2, 2)));
    const QByteArray crowded = assembleMultiPicture(writeJpeg(quadrantImage(8, 8)), {}, many);
    const auto [crowd, crowdAt] = multiPictureOf(crowded);
    // The primary and 100 more make 101 entries. The list is capped and still returned, unlike the
    // damaged indexes above, which give no pictures.
    EXPECT_EQ(readMultiPictureIndex(byteView(crowd), std::uint64_t(crowdAt)).pictures.size(), multiPictureLimit);
}

TEST(AppleHeadroom, TheMakerNoteTagsGiveTheHeadroomByApplesFormula)
{
    // Tag 33 below or above 1 chooses a pair of lines, and a small or large tag 48 one line of
    // that pair. So 0.5 with 0.005 gives 1.8 - 0.1 = 1.7 stops, and 1.5 with 1.0 gives 2.303 -
    // 0.303 = 2 stops.
    const struct {
        double tag33;
        // Without a value the note has no tag 48, which counts as 0: the result is then the line's
        // constant, 1.8 or 3.0.
        std::optional<double> tag48;
        double stops;
    } cases[] = {
        {0.5, 0.005, 1.8 - 20 * 0.005}, {0.5, 2.0, 1.601 - 0.101 * 2.0}, {1.5, 0.004, 3.0 - 70 * 0.004},
        {1.5, 1.0, 2.303 - 0.303},      {0.8786, std::nullopt, 1.8},     {1.5189, std::nullopt, 3.0},
    };
    for (const auto &entry : cases) {
        for (const bool bigEndian : {true, false}) {
            SCOPED_TRACE(testing::Message() << entry.tag33 << " " << entry.tag48.value_or(-1) << " " << bigEndian);
            const auto stops =
                appleMakerNoteHeadroomStops(byteView(appleMakerNote(entry.tag33, entry.tag48, bigEndian)));
            ASSERT_TRUE(stops);
            EXPECT_NEAR(*stops, entry.stops, 1e-9);
        }
    }
    // Another maker's note, a cut one, and one whose rational has a denominator of 0: none.
    QByteArray overZero = appleMakerNote(1.5, 0.0);
    // The place is counted from the note's end, so a change to how appleMakerNote lays out its
    // last 12 bytes would move this patch off the denominator.
    putBigEndian(overZero, overZero.size() - 12, 0, 4);
    for (const QByteArray &note : {QByteArray("Nikon\0\x02\x10\0\0MM", 12) + appleMakerNote(1.5, 0.0).mid(12),
                                   appleMakerNote(1.5, 0.0).left(20), overZero})
        EXPECT_FALSE(appleMakerNoteHeadroomStops(byteView(note)));
}

TEST(AppleHeadroom, AsIsoMetadataTheMapIsKeptFromNoBoostToTheHeadroom)
{
    const GainMapMetadata metadata = appleGainMapMetadata(1.8);
    EXPECT_EQ(metadata.channelCount, 1);
    EXPECT_EQ(metadata.baseHeadroom, 0);
    EXPECT_EQ(metadata.alternateHeadroom, 1.8);
    // The map's full range is spread over the headroom: its lowest value adds 0 stops and its
    // highest 1.8, about 3.48 times the light, with a gamma of 1 and no offsets.
    EXPECT_EQ(metadata.channel[0], (GainMapChannel{0, 1.8, 1, 0, 0}));
    EXPECT_EQ(gainMapMetadataProblem(metadata), "");
}

// Binds the hdrgm prefix, so callers write only the attributes and, for lists or element forms,
// the child elements in body.
QByteArray hdrgmPacket(const QByteArray &attributes, const QByteArray &body = {})
{
    return xmpPacket(hdrgmNamespace, attributes, body);
}

TEST(GainMapXmp, HdrgmValuesAreOneOrThreeNumbersWithTheFormatsDefaults)
{
    const QByteArray seq = "<hdrgm:GainMapMax><rdf:Seq><rdf:li>3.5</rdf:li><rdf:li>3.6</rdf:li><rdf:li>3.7</rdf:li>"
                           "</rdf:Seq></hdrgm:GainMapMax>";
    const GainMapXmp three = readGainMapXmp(byteView(hdrgmPacket("hdrgm:Version=\"1.0\" hdrgm:HDRCapacityMax=\"3.5\" "
                                                                 "hdrgm:Gamma=\"2.2\"",
                                                                 seq)));
    ASSERT_TRUE(three.metadata) << three.metadataProblem;
    EXPECT_TRUE(three.hdrgm);
    // One property with three values is enough to make the whole map three-channel, though the
    // gamma is given once.
    EXPECT_EQ(three.metadata->channelCount, 3);
    const double maxima[] = {3.5, 3.6, 3.7};
    for (int c = 0; c < 3; ++c) // the defaults of what is left out; one gamma for every channel
        EXPECT_EQ(three.metadata->channel[std::size_t(c)], (GainMapChannel{0, maxima[c], 2.2, 1.0 / 64, 1.0 / 64}));
    EXPECT_EQ(three.metadata->baseHeadroom, 0);
    EXPECT_EQ(three.metadata->alternateHeadroom, 3.5);

    // Elements instead of attributes, the namespace bound to another prefix, a number with an exponent.
    const QByteArray other = xmpPacket("xmlns:gm=\"http://ns.adobe.com/hdr-gain-map/1.0/\"", "gm:Version=\"1.0\"",
                                       "<gm:GainMapMax>2.5e0</gm:GainMapMax><gm:HDRCapacityMax>+2.5</gm:HDRCapacityMax>"
                                       "<gm:GainMapMin>-0.5</gm:GainMapMin>");
    // Only the namespace URI identifies these properties, so the gm prefix must work as hdrgm
    // does. The leading plus sign and the exponent have to parse as well: both spellings mean 2.5.
    const GainMapXmp single = readGainMapXmp(byteView(other));
    ASSERT_TRUE(single.metadata) << single.metadataProblem;
    EXPECT_EQ(single.metadata->channelCount, 1);
    EXPECT_EQ(single.metadata->channel[0].min, -0.5);
    EXPECT_EQ(single.metadata->channel[0].max, 2.5);
    EXPECT_EQ(single.metadata->alternateHeadroom, 2.5);

    // A primary picture's XMP: the version, the directory, no values.
    const GainMapXmp primary = readGainMapXmp(byteView(primaryGainMapXmp(true, 1234)));
    EXPECT_TRUE(primary.hdrgm);
    EXPECT_TRUE(primary.containerGainMap);
    // Having no values is normal for a primary picture and gives no problem. Giving one needed
    // value without the other is what gets reported, as the next test checks.
    EXPECT_FALSE(primary.metadata);
    EXPECT_EQ(primary.metadataProblem, "");
    EXPECT_FALSE(readGainMapXmp(byteView(primaryGainMapXmp(false, 0))).containerGainMap);

    // The base rendition is the HDR one: the map goes the other way, from the larger headroom.
    const GainMapXmp backward = readGainMapXmp(byteView(hdrgmPacket(
        "hdrgm:Version=\"1.0\" hdrgm:GainMapMax=\"2\" hdrgm:HDRCapacityMax=\"2\" hdrgm:BaseRenditionIsHDR=\"True\"")));
    ASSERT_TRUE(backward.metadata) << backward.metadataProblem;
    EXPECT_TRUE(backward.metadata->backwardDirection);
    // HDRCapacityMax is 2 and the minimum defaults to 0; the backward direction swaps them, so the
    // base has 2 and the alternate 0. headroomStops() still gives the positive 2.
    EXPECT_EQ(backward.metadata->baseHeadroom, 2);
    EXPECT_EQ(backward.metadata->alternateHeadroom, 0);
    EXPECT_EQ(backward.metadata->headroomStops(), 2);
}

TEST(GainMapXmp, ValuesThatCannotApplyAreNoneAndSaid)
{
    const struct {
        const char *name;
        QByteArray packet;
        const char *problem;
    } cases[] = {
        {"no maximum", hdrgmPacket("hdrgm:Version=\"1.0\" hdrgm:HDRCapacityMax=\"2\" hdrgm:Gamma=\"1\""),
         "lacks GainMapMax"},
        {"no capacity", hdrgmPacket("hdrgm:Version=\"1.0\" hdrgm:GainMapMax=\"2\""),
         "lacks GainMapMax or HDRCapacityMax"},
        {"a word", hdrgmPacket("hdrgm:GainMapMax=\"two\" hdrgm:HDRCapacityMax=\"2\""), "not one or three numbers"},
        {"a decimal comma", hdrgmPacket("hdrgm:GainMapMax=\"2,5\" hdrgm:HDRCapacityMax=\"2\""),
         "not one or three numbers"},
        {"two values",
         hdrgmPacket("hdrgm:HDRCapacityMax=\"2\"",
                     "<hdrgm:GainMapMax><rdf:Seq><rdf:li>1</rdf:li><rdf:li>2</rdf:li></rdf:Seq></hdrgm:GainMapMax>"),
         "not one or three numbers"},
        {"infinite", hdrgmPacket("hdrgm:GainMapMax=\"1e999\" hdrgm:HDRCapacityMax=\"2\""), "not one or three numbers"},
        {"a gamma of 0", hdrgmPacket("hdrgm:GainMapMax=\"2\" hdrgm:HDRCapacityMax=\"2\" hdrgm:Gamma=\"0\""), "gamma"},
        {"capacity per channel",
         hdrgmPacket("hdrgm:GainMapMax=\"2\"", "<hdrgm:HDRCapacityMax><rdf:Seq><rdf:li>1</rdf:li><rdf:li>2</rdf:li>"
                                               "<rdf:li>3</rdf:li></rdf:Seq></hdrgm:HDRCapacityMax>"),
         "per channel"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        const GainMapXmp read = readGainMapXmp(byteView(entry.packet));
        // These packets are well-formed XML, so the fault has to show in metadataProblem and not
        // as an unreadable packet. Among them, 1e999 overflows a double, and "2,5" must not pass
        // as 2.
        EXPECT_FALSE(read.unreadable);
        EXPECT_FALSE(read.metadata);
        EXPECT_NE(read.metadataProblem.find(entry.problem), std::string::npos) << read.metadataProblem;
    }
    // Dropping the last 30 bytes cuts off closing markup, so the XML itself fails to parse.
    EXPECT_TRUE(readGainMapXmp(byteView(hdrgmPacket("hdrgm:Version=\"1.0\"").chopped(30))).unreadable);
    // A packet of other vocabularies only is not parsed.
    const GainMapXmp plain = readGainMapXmp(
        byteView(xmpPacket("xmlns:dc=\"http://purl.org/dc/elements/1.1/\"", "dc:format=\"image/jpeg\"")));
    EXPECT_FALSE(plain.unreadable || plain.hdrgm || plain.apple || plain.metadata);
}

TEST(GainMapXmp, AppleMapsAreToldByTheirVersionOrTypeWithTheHeadroomLinear)
{
    const GainMapXmp withHeadroom = readGainMapXmp(byteView(appleMapXmp(4.532783)));
    EXPECT_TRUE(withHeadroom.apple);
    ASSERT_TRUE(withHeadroom.appleHeadroom);
    // The value is kept as the linear factor the XMP holds. In stops it would be log2(4.532783),
    // about 2.18, so code that needs stops has to convert it.
    EXPECT_EQ(*withHeadroom.appleHeadroom, 4.532783);
    const GainMapXmp typeOnly =
        readGainMapXmp(byteView(xmpPacket("xmlns:apdi=\"http://ns.apple.com/pixeldatainfo/1.0/\"",
                                          "apdi:AuxiliaryImageType=\"urn:com:apple:photo:2020:aux:hdrgainmap\"")));
    EXPECT_TRUE(typeOnly.apple);
    // The type marks the map but brings no headroom, and the empty optional lets a caller tell
    // that from a real value.
    EXPECT_FALSE(typeOnly.appleHeadroom);
    const GainMapXmp depth =
        readGainMapXmp(byteView(xmpPacket("xmlns:apdi=\"http://ns.apple.com/pixeldatainfo/1.0/\" "
                                          "xmlns:HDRGainMap=\"http://ns.apple.com/HDRGainMap/1.0/\"",
                                          "apdi:AuxiliaryImageType=\"disparity\"")));
    // Declaring the HDRGainMap namespace is not enough: with no version property and a type of
    // disparity, the picture must not be taken for a gain map.
    EXPECT_FALSE(depth.apple) << "another auxiliary picture of an iPhone";
}

} // namespace
} // namespace vistrel
