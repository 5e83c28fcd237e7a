/*
 * Decodes a JPEG in memory into a Photo with upright pixels. The header is read first, then the
 * output colour space and scale are chosen, which must happen before decompression starts and
 * fixes the output size. Rows are then filled either in ranges on several threads or in one loop
 * here, and the profile and orientation are applied last. A libjpeg error on this decompressor
 * jumps back to the setjmp near the top, so what must outlive such a jump sits in a DecodeState on
 * the heap.
 */
#include "media/codecs/jpeg/JpegDecoder.h"

#include "media/ByteView.h"
#include "media/PixelBuffer.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/jpeg/JpegDecompressor.h"
#include "media/codecs/jpeg/JpegRowRanges.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/colour/CmykConversion.h"
#include "media/colour/StoredIccProfile.h"

#include <QColorSpace>

#include <memory>
#include <vector>

namespace vistrel {
namespace {

// What a decode keeps across a possible jump back to setjmp.
struct DecodeState {
    JpegDecompressor decompressor;
    QImage image;
    std::vector<JSAMPLE> cmykRow;
    std::unique_ptr<CmykConversion> cmykConversion;
    QByteArray icc;
    std::vector<int> ranges; // where each thread's rows start
};

// The smallest M/8 scale whose output still covers the wanted (stored-orientation) size.
int previewScaleNumerator(JDIMENSION width, JDIMENSION height, QSize wanted)
{
    // The sizes are rounded up, as libjpeg does. For 4000x3000 and a wanted 1200x900, 2/8 gives
    // 1000x750, too small, and 3/8 gives 1500x1125, so the answer is 3. A wanted size above the
    // picture's own ends at 8, full size.
    for (int m = 1; m < 8; ++m) {
        const qint64 w = (qint64(width) * m + 7) / 8;
        const qint64 h = (qint64(height) * m + 7) / 8;
        if (w >= wanted.width() && h >= wanted.height())
            return m;
    }
    return 8;
}

} // namespace

DecodeResult decodeJpeg(const QByteArray &bytes, const DecodeOptions &options)
{
    auto decoder = std::make_unique<DecodeState>();
    jpeg_decompress_struct &info = decoder->decompressor.info;
    QImage &image = decoder->image;
    std::vector<JSAMPLE> &cmykRow = decoder->cmykRow;
    QByteArray &icc = decoder->icc;

    // Zero on the direct call; a jump returns here with 1, after the handler has stored its reason
    // in failure. The pointer and references above are set before this point and not changed
    // later, so they still hold after a jump.
    if (setjmp(decoder->decompressor.jump)) {
        DecodeResult failed;
        failed.error = decoder->decompressor.failure;
        return failed;
    }

    decoder->decompressor.start(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                static_cast<unsigned long>(bytes.size()));
    if (!decoder->decompressor.readHeader(options.pixelLimit))
        return {std::nullopt, decoder->decompressor.failure};

    icc = QByteArray::fromStdString(jpegIccProfile(byteView(bytes)));

    const int orientation = jpegExifOrientation(bytes);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // The CMYK path below counts on four samples for each pixel.
    if (cmyk && info.num_components != 4)
        return {std::nullopt, QStringLiteral("not a readable JPEG")};
    // BGRX is the byte order of Format_RGB32 on little-endian machines, so rows can be decoded
    // straight into the image. For YCCK, libjpeg itself converts to CMYK.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;

    if (options.previewSize.isValid() && !options.previewSize.isEmpty()) {
        // The preview size is meant for the upright picture, but scaling works on the stored one:
        // 300x400 becomes 400x300 when the orientation swaps the axes.
        const QSize wanted = orientationSwapsAxes(orientation) ? options.previewSize.transposed() : options.previewSize;
        info.scale_num = previewScaleNumerator(info.image_width, info.image_height, wanted);
        info.scale_denom = 8;
    }

    jpeg_start_decompress(&info);
    image = allocatePixelBuffer(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        jpeg_abort_decompress(&info);
        return {std::nullopt, QStringLiteral("out of memory")};
    }
    if (cmyk) {
        cmykRow.resize(size_t(info.output_width) * 4);
        // Adobe writes CMYK inverted (255 = no ink); other writers store ink amounts directly.
        decoder->cmykConversion = std::make_unique<CmykConversion>(icc, info.saw_Adobe_marker);
    }
    // A large photo of one scan is decoded in ranges of rows on several threads.
    const bool fullSize = info.output_width == info.image_width && info.output_height == info.image_height;
    std::vector<int> &ranges = decoder->ranges;
    // The second argument is the height of one row of MCUs, such as 2 * 8 = 16 with vertically
    // halved chroma. A single start means the plain loop below.
    ranges = !cmyk && fullSize && !jpeg_has_multiple_scans(&info)
                 ? jpegRowRangeStarts(int(info.output_height), info.max_v_samp_factor * info.min_DCT_scaled_size,
                                      options.threads)
                 : std::vector<int>{0};
    if (ranges.size() > 1) {
        const QString failure =
            decodeJpegRowRanges(bytes, decoder->decompressor, ranges, image.bits(), image.bytesPerLine());
        if (!failure.isEmpty())
            return {std::nullopt, failure};
    } else {
        while (info.output_scanline < info.output_height) {
            // The position is taken from libjpeg on each pass, because a call may deliver fewer
            // rows than asked for.
            const int y = int(info.output_scanline);
            if (cmyk) {
                JSAMPROW row = cmykRow.data();
                jpeg_read_scanlines(&info, &row, 1);
                decoder->cmykConversion->convertRow(cmykRow.data(), reinterpret_cast<QRgb *>(image.scanLine(y)),
                                                    int(info.output_width));
            } else {
                JSAMPROW rows[16];
                // Near the bottom the batch shrinks: at row 96 of 100 it is 4, so no row pointer
                // goes past the image.
                const int count = std::min<int>(16, int(info.output_height) - y);
                for (int i = 0; i < count; ++i)
                    rows[i] = image.scanLine(y + i);
                jpeg_read_scanlines(&info, rows, JDIMENSION(count));
            }
        }
        // Set before finishing, so that onMessage ignores warnings about what follows the last
        // row, such as a missing end marker. Errors still jump.
        decoder->decompressor.rowsDone = true;
        jpeg_finish_decompress(&info);
    }

    Photo photo;
    photo.sourceBytes = bytes;
    photo.sourceOrientation = orientation;
    photo.format = "jpeg";
    // CMYK pixels come out as sRGB, which goes without a profile as in any untagged photo: the
    // CMYK profile no longer describes them.
    const QColorSpace colorSpace = cmyk || icc.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(icc);
    // An RGB profile that Qt cannot turn into a colour space is still kept with the photo.
    if (!cmyk && (colorSpace.isValid() || isRgbIccProfile(icc)))
        photo.iccProfile = icc;
    photo.image = applyExifOrientation(image, orientation);
    // Lets go of the stored-orientation pixels early. If both images share them, it also spares
    // the copy that setColorSpace would otherwise make.
    image = QImage();
    if (photo.image.isNull())
        return {std::nullopt, QStringLiteral("out of memory")};
    if (colorSpace.isValid())
        photo.image.setColorSpace(colorSpace);
    return {std::move(photo), {}};
}

} // namespace vistrel
