// The profiles Qt's readers drop, read from the files' own chunks and tags, and what a damaged or
// hostile chunk gives instead.
#include "media/MediaFixtures.h"

#include "media/codecs/ImageDecoder.h"
#include "media/colour/StoredIccProfile.h"
#include "support/IccProfiles.h"
#include "support/TiffFixture.h"

#include <QColorSpace>

#include <gtest/gtest.h>

namespace vistrel {
namespace {

QByteArray bigEndian32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xFF) + char(v >> 8 & 0xFF) + char(v & 0xFF);
}

// The PNG with a chunk of that type and data inserted at `at` (after the header chunk by default).
QByteArray withPngChunk(const QByteArray &png, const QByteArray &type, const QByteArray &data, qsizetype at = 33)
{
    const QByteArray typed = type + data;
    return png.left(at) + bigEndian32(quint32(data.size())) + typed + bigEndian32(test::pngCrc(typed)) + png.mid(at);
}

QByteArray iccpData(const QByteArray &deflated) { return QByteArray("photo\0\0", 7) + deflated; }
QByteArray deflated(const QByteArray &bytes) { return qCompress(bytes).mid(4); } // without Qt's length

TEST(StoredIccProfile, ReadFromEachFormatAndRefusedWhenDamagedOrTooLarge)
{
    const QByteArray lut = test::lutBasedRgbProfile();
    ASSERT_FALSE(QColorSpace::fromIccProfile(lut).isValid());
    const QImage picture = test::quadrantImage(40, 30);
    const QByteArray png = test::writeWithQt(picture, "png");
    const qsizetype idat = png.indexOf("IDAT") - 4;
    // Zeros past what a JPEG can carry deflate to a few kilobytes.
    const QByteArray huge(jpegIccProfileLimit + 1, '\0');
    const struct {
        const char *name;
        QByteArray file;
        QByteArray format;
        QByteArray expected;
    } cases[] = {
        {"png", withPngChunk(png, "iCCP", iccpData(deflated(lut))), "png", lut},
        {"png, after the image data",
         withPngChunk(png, "iCCP", iccpData(deflated(lut)), png.indexOf("IEND") - 4),
         "png",
         {}},
        {"png, stream cut short", withPngChunk(png, "iCCP", iccpData(deflated(lut).left(100))), "png", {}},
        {"png, no name", withPngChunk(png, "iCCP", QByteArray(2, '\0') + deflated(lut)), "png", {}},
        {"png, inflating past a jpeg's room", withPngChunk(png, "iCCP", iccpData(deflated(huge))), "png", {}},
        {"png, chunk longer than the file", png.left(idat) + bigEndian32(0x7FFFFFF0) + "iCCP", "png", {}},
        {"tiff", test::writeTiff({{picture, {test::TiffEntry{34675, 7, lut, quint32(lut.size())}}}}), "tiff", lut},
        {"tiff, count past the file",
         test::writeTiff({{picture, {test::TiffEntry{34675, 7, lut, quint32(lut.size() + 100000)}}}}),
         "tiff",
         {}},
        {"none", png, "png", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(storedIccProfile(c.file, c.format), c.expected) << c.name;
}

// Only an RGB profile describes the decoded pixels: a photo that stores another kind (a CMYK
// profile in a PNG, which Qt cannot read either) keeps none, while an RGB one is kept as stored.
TEST(StoredIccProfile, ThePhotoKeepsOnlyAnRgbProfile)
{
    const QByteArray png = test::writeWithQt(test::quadrantImage(40, 30), "png");
    const QByteArray lut = test::lutBasedRgbProfile();
    const QByteArray cmyk = test::cmykLutProfile();
    ASSERT_TRUE(isRgbIccProfile(lut));
    ASSERT_FALSE(isRgbIccProfile(cmyk));
    for (const auto &[icc, kept] : {std::pair{lut, lut}, std::pair{cmyk, QByteArray()}}) {
        const DecodeResult decoded = decodePhoto(withPngChunk(png, "iCCP", iccpData(deflated(icc))));
        ASSERT_TRUE(decoded) << decoded.error.toStdString();
        EXPECT_FALSE(decoded.photo->image.colorSpace().isValid());
        EXPECT_EQ(decoded.photo->iccProfile, kept);
    }
}

} // namespace
} // namespace vistrel
