// A photo's colour profile in the files the tools write, read back with libjpeg.
#include "cli/Commands.h"
#include "media/JpegEncoder.h"
#include "support/IccProfiles.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csetjmp>
#include <iostream>
#include <sstream>

#include <jpeglib.h>

namespace vistrel::cli {
namespace {

// The ICC profile a JPEG file holds, as libjpeg puts its chunks together; empty when none.
QByteArray iccProfileOf(const QByteArray &jpeg)
{
    struct Errors {
        jpeg_error_mgr base;
        std::jmp_buf jump;
    } errors{};
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Errors *>(c->err)->jump, 1); };
    QByteArray icc;
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xffff);
        jpeg_read_header(&info, TRUE);
        JOCTET *data = nullptr;
        unsigned int length = 0;
        if (jpeg_read_icc_profile(&info, &data, &length) && data) {
            icc = QByteArray(reinterpret_cast<const char *>(data), int(length));
            free(data);
        }
    }
    jpeg_destroy_decompress(&info);
    return icc;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ColorProfiles, GridTilesCarryAProfileQtCannotReadUnchanged)
{
    const QByteArray lut = test::lutBasedRgbProfile();
    ASSERT_FALSE(QColorSpace::fromIccProfile(lut).isValid()) << "the test profile must be one Qt cannot read";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 300, y * 255 / 300, 90));
    }
    JpegMetadataSegments withProfile;
    withProfile.icc = lut;
    const std::optional<QByteArray> photo = encodeJpeg(picture, withProfile);
    ASSERT_TRUE(photo);
    ASSERT_EQ(iccProfileOf(*photo), lut);
    const QString photoPath = folder.filePath(QStringLiteral("wide.jpg"));
    {
        QFile file(photoPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(*photo) == photo->size());
    }

    const QString out = folder.filePath(QStringLiteral("tiles"));
    std::ostringstream quiet;
    auto *oldOut = std::cout.rdbuf(quiet.rdbuf());
    auto *oldErr = std::cerr.rdbuf(quiet.rdbuf());
    const int status = runGridCommand({photoPath, QStringLiteral("--out"), out});
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    ASSERT_EQ(status, 0) << quiet.str();
    const QStringList tiles = QDir(out).entryList({QStringLiteral("tile-*.jpg")}, QDir::Files);
    ASSERT_EQ(tiles.size(), 9);
    for (const QString &tile : tiles)
        EXPECT_EQ(iccProfileOf(readAll(QDir(out).filePath(tile))), lut) << tile.toStdString();
}

} // namespace
} // namespace vistrel::cli
