// The walk over a JPEG's segments that finds its colour profile and its metadata blocks without
// libjpeg-turbo keeping the segments (it appends each kept one to a list it walks from the start,
// which takes minutes over a file of many): the profile must come out as libjpeg-turbo's own
// reader joins it, whatever the order and the number of the segments around its parts.
#include "media/codecs/jpeg/JpegSegments.h"

#include "HostileFixtures.h"
#include "media/ByteView.h"
#include "support/JpegHeaderReading.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

using namespace vistrel::test;

// Where each segment starts and how long it is, marker included, up to the first scan.
std::vector<std::pair<qsizetype, qsizetype>> segmentsOf(const QByteArray &jpeg)
{
    std::vector<std::pair<qsizetype, qsizetype>> segments;
    for (qsizetype at = 2; at + 4 <= jpeg.size() && uchar(jpeg[at + 1]) != 0xDA;) {
        const qsizetype length = 2 + (uchar(jpeg[at + 2]) << 8 | uchar(jpeg[at + 3]));
        segments.emplace_back(at, length);
        at += length;
    }
    return segments;
}

// The APP2 segments that hold the profile's parts, in file order.
std::vector<QByteArray> profileParts(const QByteArray &jpeg)
{
    std::vector<QByteArray> parts;
    for (const auto &[at, length] : segmentsOf(jpeg)) {
        if (uchar(jpeg[at + 1]) == 0xE2 && jpeg.mid(at + 4, 12) == QByteArray("ICC_PROFILE\0", 12))
            parts.push_back(jpeg.mid(at, length));
    }
    return parts;
}

TEST(JpegSegments, TheProfileIsJoinedAsLibjpegJoinsIt)
{
    // 150,000 bytes of profile: three APP2 segments.
    QByteArray profile(150000, '\0');
    for (qsizetype i = 0; i < profile.size(); ++i)
        profile[i] = char(i * 7 % 251);
    JpegFixture fixture;
    fixture.icc = profile;
    const QByteArray written = writeJpeg(quadrantImage(32, 24), fixture);
    const std::vector<QByteArray> parts = profileParts(written);
    ASSERT_EQ(parts.size(), 3u);
    QByteArray withoutParts = written;
    for (const QByteArray &part : parts)
        withoutParts.remove(withoutParts.indexOf(part), part.size());
    const auto assemble = [&](const std::vector<QByteArray> &order) {
        QByteArray segments;
        for (const QByteArray &part : order)
            segments += part;
        return withoutParts.left(2) + segments + withoutParts.mid(2);
    };
    QByteArray countsDisagree = parts[2];
    countsDisagree[17] = 4; // "of 4"

    const struct {
        const char *name;
        QByteArray jpeg;
        bool hasProfile;
    } cases[] = {
        {"as written", written, true},
        {"parts out of order", assemble({parts[2], parts[0], parts[1]}), true},
        // (libjpeg-turbo, reading the same for the comparison, takes seconds over more APP2 segments)
        {"behind 10,000 empty APP2 and 50,000 comment segments",
         jpegBehindEmptySegments(jpegBehindEmptySegments(written, 0xE2, 10000), 0xFE, 50000), true},
        {"a part missing", assemble({parts[0], parts[2]}), false},
        {"a part twice", assemble({parts[0], parts[1], parts[1], parts[2]}), false},
        {"the counts disagree", assemble({parts[0], parts[1], countsDisagree}), false},
        {"no profile", withoutParts, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray found = QByteArray::fromStdString(jpegIccProfile(byteView(c.jpeg)));
        EXPECT_EQ(found, readJpegHeader(c.jpeg).icc); // libjpeg-turbo's own reader
        EXPECT_EQ(found, c.hasProfile ? profile : QByteArray());
    }
}

QByteArray segment(uchar marker, const QByteArray &payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

TEST(JpegSegments, MetadataBlocksAreTheFirstOfTheirKind)
{
    const QByteArray first = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Make"] = "First"; });
    const QByteArray second = exifBlock([](Exiv2::ExifData &exif) { exif["Exif.Image.Make"] = "Second"; });
    const QByteArray xmp("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
    const QByteArray plain = writeJpeg(quadrantImage(16, 16));
    const QByteArray jpeg = plain.left(2) + segment(0xE1, QByteArray("Exif\0\0", 6) + first) +
                            segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + xmp) +
                            segment(0xED, QByteArray("Photoshop 3.0\0", 14) + "8BIM") +
                            segment(0xE1, QByteArray("Exif\0\0", 6) + second) + plain.mid(2);

    const JpegMetadataBlocks blocks = jpegMetadataBlocks(readAtMemory(byteView(jpeg)), quint64(jpeg.size()));
    EXPECT_EQ(QByteArray::fromStdString(blocks.exif), first);
    EXPECT_EQ(QByteArray::fromStdString(blocks.xmp), xmp);
    EXPECT_EQ(QByteArray::fromStdString(blocks.photoshop), QByteArray("8BIM"));
}

} // namespace
} // namespace vistrel
