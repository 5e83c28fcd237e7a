/*
 * Decodes a gain map's pixels from the photo's bytes and turns them upright. A non-zero item
 * number selects the HEIF path, otherwise the offset and length select a JPEG inside the file.
 * Both paths return the map as stored, in grey or RGB, and test the pixel limit before decoding.
 * The shared last part applies the photo's orientation and compares the size with what the headers
 * gave. A failure comes back as a null image with its reason.
 */
#include "media/hdr/GainMapPixels.h"

#include "media/ByteView.h"
#include "media/codecs/ExifOrientation.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/heif/HeifHandles.h"
#include "media/codecs/jpeg/JpegDecompressor.h"

#include <memory>
#include <vector>

namespace vistrel {

namespace {

// What a JPEG decode keeps across a possible jump back to setjmp.
struct JpegMapDecode {
    JpegDecompressor decompressor;
    // Kept here and not as a local of the decoding function, because a longjmp does not run the
    // destructors of locals it skips.
    QImage image;
};

GainMapPixels decodeJpegMap(std::string_view bytes, const GainMap &map, qint64 pixelLimit)
{
    auto decode = std::make_unique<JpegMapDecode>();
    jpeg_decompress_struct &info = decode->decompressor.info;
    // Set before the decompressor starts, so that an error in the calls below has a place to land.
    if (setjmp(decode->decompressor.jump))
        return {QImage(), decode->decompressor.failure};
    decode->decompressor.start(reinterpret_cast<const unsigned char *>(bytes.data()),
                               static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return {QImage(), QStringLiteral("not a readable JPEG")};
    // The count must match the one found with the map, so the colour conversion below is only grey
    // to grey or three components to RGB.
    if (info.num_components != map.channels)
        return {QImage(),
                QStringLiteral("the gain map has %1 channels, not %2").arg(info.num_components).arg(map.channels)};
    // Tested on the header's size, before memory is taken for the picture. The product needs 64
    // bits: 65535 x 65535 is 4294836225.
    if (qint64(info.image_width) * qint64(info.image_height) > pixelLimit)
        return {QImage(), QStringLiteral("over the pixel limit")};
    info.out_color_space = map.channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    QImage &image = decode->image;
    // The output size is only set once jpeg_start_decompress has run.
    image = QImage(int(info.output_width), int(info.output_height),
                   map.channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    if (image.isNull()) {
        jpeg_abort_decompress(&info);
        return {QImage(), QStringLiteral("out of memory")};
    }
    // libjpeg advances output_scanline itself as rows are read, which is what ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    decode->decompressor.rowsDone = true;
    jpeg_finish_decompress(&info);
    return {std::move(image), {}};
}

// The map's image handle: an auxiliary image of the primary one (Apple's, Samsung's), or an image
// of its own.
HeifHandlePtr mapHandle(heif_context *context, heif_item_id item)
{
    heif_image_handle *primary = nullptr;
    if (heif_context_get_primary_image_handle(context, &primary).code != heif_error_Ok)
        return nullptr;
    const HeifHandlePtr photo(primary);
    // Filter 0 leaves no kind of auxiliary image out of the list.
    const int count = heif_image_handle_get_number_of_auxiliary_images(photo.get(), 0);
    // A negative count would become a huge size once converted, so it is taken as 0.
    std::vector<heif_item_id> ids(std::size_t(std::max(count, 0)));
    const int listed =
        ids.empty() ? 0 : heif_image_handle_get_list_of_auxiliary_image_IDs(photo.get(), 0, ids.data(), count);
    heif_image_handle *handle = nullptr;
    for (int i = 0; i < listed; ++i) {
        // An item found in the list is opened through the primary image. If that fails the result
        // is null, without trying the direct way below.
        if (ids[std::size_t(i)] == item)
            return heif_image_handle_get_auxiliary_image_handle(photo.get(), item, &handle).code == heif_error_Ok
                       ? HeifHandlePtr(handle)
                       : nullptr;
    }
    return heif_context_get_image_handle(context, item, &handle).code == heif_error_Ok ? HeifHandlePtr(handle)
                                                                                       : nullptr;
}

QString heifError(const heif_error &error)
{
    return error.message && *error.message
               ? QStringLiteral("not a readable HEIF image (%1)").arg(QString::fromUtf8(error.message))
               : QStringLiteral("not a readable HEIF image");
}

// The map as stored, its own rotation boxes ignored; one channel as libheif gives grey, or as the
// luma of a map coded in colour.
GainMapPixels decodeHeifMap(std::string_view bytes, const GainMap &map, qint64 pixelLimit)
{
    // A grid is refused from the tiles it declares, before libheif allocates the picture.
    if (const auto tiles = heifGridTiles(readAtMemory(bytes), bytes.size(), map.item);
        tiles && *tiles > heifMaxGridTiles)
        return {QImage(), QStringLiteral("the gain map is a grid of %1 tiles").arg(*tiles)};
    // Declared before the handle and the decoded image, so it is destroyed after them.
    const HeifFile file = readHeifFile(bytes);
    if (file.error.code != heif_error_Ok || !file.context)
        return {QImage(), heifError(file.error)};
    const HeifHandlePtr handle = mapHandle(file.context.get(), map.item);
    if (!handle)
        return {QImage(), QStringLiteral("the gain map's image cannot be read")};
    // Tests the declared size before decoding. The decoded plane is tested again below, since its
    // own size is what gets copied.
    if (qint64(heif_image_handle_get_width(handle.get())) * heif_image_handle_get_height(handle.get()) > pixelLimit)
        return {QImage(), QStringLiteral("over the pixel limit")};
    const std::unique_ptr<heif_decoding_options, HeifDecodingOptionsDeleter> options(heif_decoding_options_alloc());
    if (!options)
        return {QImage(), QStringLiteral("out of memory")};
    // The caller applies the photo's orientation, so a rotation made here as well would turn the
    // map twice.
    options->ignore_transformations = 1;
    // The image starts as null, so a failed attempt leaves an empty pointer, and a second attempt
    // replaces what the first one left.
    const auto decode = [&](heif_colorspace space, heif_chroma chroma, HeifImagePtr &decoded) {
        heif_image *image = nullptr;
        const heif_error error = heif_decode_image(handle.get(), &image, space, chroma, options.get());
        decoded.reset(image);
        return error;
    };
    HeifImagePtr decoded;
    // Monochrome is asked for only when the map has one channel. If libheif cannot give it, the
    // RGB decode below takes over and the luma is computed from that.
    bool grey =
        map.channels == 1 && decode(heif_colorspace_monochrome, heif_chroma_monochrome, decoded).code == heif_error_Ok;
    if (!grey) {
        if (const heif_error error = decode(heif_colorspace_RGB, heif_chroma_interleaved_RGB, decoded);
            error.code != heif_error_Ok)
            return {QImage(), heifError(error)};
    }
    const heif_channel channel = grey ? heif_channel_Y : heif_channel_interleaved;
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(decoded.get(), channel, &stride);
    const int width = heif_image_get_width(decoded.get(), channel),
              height = heif_image_get_height(decoded.get(), channel);
    // Both QImage formats used below hold 8 bits per channel, so a plane of any other depth cannot
    // be wrapped in them.
    if (!plane || width <= 0 || height <= 0 || qint64(width) * height > pixelLimit ||
        heif_image_get_bits_per_pixel_range(decoded.get(), channel) != 8)
        return {QImage(), QStringLiteral("the gain map is not of 8-bit pixels")};
    // This QImage only refers to the plane, which is freed with the decoded image on return, so
    // the copy is what makes the result own its pixels.
    if (grey)
        return {QImage(plane, width, height, stride, QImage::Format_Grayscale8).copy(), {}};
    const QImage rgb(plane, width, height, stride, QImage::Format_RGB888);
    if (map.channels == 3)
        return {rgb.copy(), {}};
    // Reached when the map has one channel but was decoded as RGB.
    QImage luma(width, height, QImage::Format_Grayscale8);
    if (luma.isNull())
        return {QImage(), QStringLiteral("out of memory")};
    for (int y = 0; y < height; ++y) {
        const uchar *in = rgb.constScanLine(y);
        uchar *out = luma.scanLine(y);
        // The weights add up to 256, so white stays 255, and 128 rounds to nearest: pure red gives
        // (77 * 255 + 128) >> 8 = 77.
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = uchar((77 * in[0] + 150 * in[1] + 29 * in[2] + 128) >> 8); // BT.601 luma
    }
    return {std::move(luma), {}};
}

} // namespace

GainMapPixels decodeGainMapPixels(const QByteArray &file, const GainMap &map, qint64 pixelLimit)
{
    const std::string_view bytes = byteView(file);
    GainMapPixels pixels;
    if (map.item != 0) {
        pixels = decodeHeifMap(bytes, map, pixelLimit);
    } else {
        // The offset is tested first so that the subtraction cannot wrap, as offset + length
        // could. With 1000 bytes and offset 900, a length of 200 is over the 100 left and is
        // refused.
        if (map.offset > bytes.size() || map.length > bytes.size() - map.offset)
            return {QImage(), QStringLiteral("the gain map is cut short")};
        pixels = decodeJpegMap(bytes.substr(std::size_t(map.offset), std::size_t(map.length)), map, pixelLimit);
    }
    if (pixels.image.isNull())
        return pixels;
    // Remembered because turning the image may change its format, while callers expect grey or
    // RGB888 according to the channels.
    const QImage::Format format = pixels.image.format();
    pixels.image = applyExifOrientation(pixels.image, map.orientation);
    if (!pixels.image.isNull() && pixels.image.format() != format)
        pixels.image = pixels.image.convertToFormat(format);
    if (pixels.image.isNull())
        return {QImage(), QStringLiteral("out of memory")};
    // Compared only after turning, since map.size is upright: a map stored as 1000 x 750 with
    // orientation 6 must be given as 750 x 1000.
    if (pixels.image.width() != map.size.width || pixels.image.height() != map.size.height)
        return {QImage(), QStringLiteral("the gain map decodes to %1 x %2 pixels, not the %3 x %4 its header gives")
                              .arg(pixels.image.width())
                              .arg(pixels.image.height())
                              .arg(map.size.width)
                              .arg(map.size.height)};
    return pixels;
}

} // namespace vistrel
