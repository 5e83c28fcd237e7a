#pragma once
// HEIF files encoded in the tests with libheif's HEVC encoder.

#include <QByteArray>
#include <QImage>

#include <cstring>

#include <libheif/heif.h>

namespace vistrel::test {

struct HeifFixture {
    heif_orientation orientation = heif_orientation_normal; // written as rotation and mirror boxes
    QByteArray exif;                                        // an EXIF block stored beside the picture
    QByteArray xmp;                                         // an XMP packet stored beside the picture
    QByteArray icc;
    bool codedDisplayP3 = false; // colour given as nclx parameters instead of a profile
    int quality = 95;
    int bitDepth = 8; // 10: coded with 10 bits a sample
};

// The write callback: the last argument is the pointer given to heif_context_write(), here the
// QByteArray being filled. It appends, so the file may arrive in several pieces.
inline heif_error appendTo(heif_context *, const void *data, size_t size, void *bytes)
{
    static_cast<QByteArray *>(bytes)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, ""};
}

// HEVC-coded HEIF of a picture, or empty when this libheif has no HEVC encoder.
inline QByteArray writeHeif(const QImage &picture, const HeifFixture &fixture)
{
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const bool deep = fixture.bitDepth > 8;
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB,
                      deep ? heif_chroma_interleaved_RRGGBB_LE : heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), fixture.bitDepth);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y) {
        if (!deep) {
            std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
            continue;
        }
        // Each sample widened with its low bits set from its high ones, little-endian.
        const uchar *from = rgb.constScanLine(y);
        uint8_t *to = plane + y * stride;
        for (int i = 0; i < rgb.width() * 3; ++i) {
            const int value = from[i] << (fixture.bitDepth - 8) | from[i] >> (16 - fixture.bitDepth);
            to[2 * i] = uint8_t(value & 0xFF);
            to[2 * i + 1] = uint8_t(value >> 8);
        }
    }
    if (!fixture.icc.isEmpty())
        heif_image_set_raw_color_profile(image, "prof", fixture.icc.constData(), size_t(fixture.icc.size()));
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    heif_nclx_color_profile_set_color_primaries(nclx, heif_color_primaries_SMPTE_EG_432_1);
    heif_nclx_color_profile_set_transfer_characteristics(nclx, heif_transfer_characteristic_IEC_61966_2_1);

    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, fixture.quality);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = fixture.orientation;
    if (fixture.codedDisplayP3) {
        heif_image_set_nclx_color_profile(image, nclx);
        options->macOS_compatibility_workaround_no_nclx_profile = 0;
        options->output_nclx_profile = nclx;
    }
    heif_image_handle *handle = nullptr;
    heif_context_encode_image(context, image, encoder, options, &handle);
    if (!fixture.exif.isEmpty()) {
        const QByteArray block = QByteArray(4, '\0') + fixture.exif; // offset to the TIFF header: 0
        heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size()));
    }
    if (!fixture.xmp.isEmpty())
        heif_context_add_XMP_metadata(context, handle, fixture.xmp.constData(), int(fixture.xmp.size()));
    QByteArray bytes;
    heif_writer writer{1, appendTo};
    heif_context_write(context, &writer, &bytes);
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_nclx_color_profile_free(nclx);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    return bytes;
}

namespace heif_boxes {

inline quint64 bigEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

inline QByteArray bigEndianBytes(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(value >> (8 * (size - 1 - i)) & 0xFF);
    return bytes;
}

inline QByteArray box(const char *type, const QByteArray &payload)
{
    return bigEndianBytes(quint64(payload.size()) + 8, 4) + QByteArray(type, 4) + payload;
}

inline QByteArray fullBox(const char *type, int version, quint32 flags, const QByteArray &payload)
{
    return box(type, bigEndianBytes(quint64(version) << 24 | flags, 4) + payload);
}

// The child box of that type inside [begin, end) of BYTES: where it starts and its size.
inline std::pair<qsizetype, qsizetype> findBox(const QByteArray &bytes, qsizetype begin, qsizetype end,
                                               const char *type)
{
    for (qsizetype at = begin; at + 8 <= end;) {
        const qsizetype size = qsizetype(bigEndian(bytes, at, 4));
        if (size < 8)
            break;
        if (bytes.mid(at + 4, 4) == type)
            return {at, size};
        at += size;
    }
    return {-1, 0};
}

} // namespace heif_boxes

// The decoder configuration (its hvcC box) and the coded data of the one image of SINGLE, a file
// writeHeif wrote: the property and the one extent its iloc gives the image. Empty when not found.
inline std::pair<QByteArray, QByteArray> codedPicture(const QByteArray &single)
{
    using namespace heif_boxes;
    const auto [meta, metaSize] = findBox(single, 0, single.size(), "meta");
    const qsizetype metaEnd = meta + metaSize;
    const auto [iprp, iprpSize] = findBox(single, meta + 12, metaEnd, "iprp");
    const auto [ipco, ipcoSize] = findBox(single, iprp + 8, iprp + iprpSize, "ipco");
    const auto [hvcC, hvcCSize] = findBox(single, ipco + 8, ipco + ipcoSize, "hvcC");
    const auto [iloc, ilocSize] = findBox(single, meta + 12, metaEnd, "iloc");
    if (hvcC < 0 || iloc < 0)
        return {};
    const int version = quint8(single[iloc + 8]);
    const int offsetSize = quint8(single[iloc + 12]) >> 4, lengthSize = quint8(single[iloc + 12]) & 15;
    const int baseSize = quint8(single[iloc + 13]) >> 4, indexSize = version > 0 ? quint8(single[iloc + 13]) & 15 : 0;
    qsizetype at = iloc + 14 + (version < 2 ? 2 : 4) + (version < 2 ? 2 : 4) + (version > 0 ? 2 : 0) + 2;
    const quint64 base = bigEndian(single, at, baseSize);
    at += baseSize + 2 + indexSize; // the extent count, then the first extent
    return {single.mid(hvcC, hvcCSize), single.mid(qsizetype(base + bigEndian(single, at, offsetSize)),
                                                   qsizetype(bigEndian(single, at + offsetSize, lengthSize)))};
}

// A HEIF whose primary image is a grid of ROWS x COLUMNS tiles, every one a reference to the
// same coded picture (TILE, encoded by writeHeif), the whole WIDTH x HEIGHT: a small file that
// asks a decoder for as many tile decodes as it likes. Empty when there is no HEVC encoder.
inline QByteArray writeHeifGrid(const QImage &tile, int rows, int columns, int width, int height)
{
    using namespace heif_boxes;
    const QByteArray single = writeHeif(tile, {});
    if (single.isEmpty())
        return {};
    const auto [hvcC, coded] = codedPicture(single);
    if (hvcC.isEmpty())
        return {};

    const int tiles = rows * columns;
    QByteArray references = bigEndianBytes(2, 2) + bigEndianBytes(quint64(tiles), 2);
    for (int i = 0; i < tiles; ++i)
        references += bigEndianBytes(1, 2);
    const QByteArray gridData = QByteArray(2, '\0') + char(rows - 1) + char(columns - 1) +
                                bigEndianBytes(quint64(width), 2) + bigEndianBytes(quint64(height), 2);
    const auto spatialExtents = [](int w, int h) {
        return fullBox("ispe", 0, 0, bigEndianBytes(quint64(w), 4) + bigEndianBytes(quint64(h), 4));
    };
    const QByteArray properties =
        box("ipco", hvcC + spatialExtents(tile.width(), tile.height()) + spatialExtents(width, height)) +
        fullBox("ipma", 0, 0,
                bigEndianBytes(2, 4) + bigEndianBytes(1, 2) + char(2) + char(0x81) + char(0x02) + bigEndianBytes(2, 2) +
                    char(1) + char(0x03));
    const auto itemInfo = [](int id, const char *type, quint32 flags) {
        return fullBox("infe", 2, flags,
                       bigEndianBytes(quint64(id), 2) + QByteArray(2, '\0') + QByteArray(type, 4) +
                           QByteArray(1, '\0'));
    };
    const QByteArray ftyp = box("ftyp", QByteArray("heic\0\0\0\0mif1heic", 16));
    const auto metaBox = [&](quint64 codedAt) {
        const QByteArray locations =
            fullBox("iloc", 1, 0,
                    QByteArray("\x44\x00", 2) + bigEndianBytes(2, 2) + // 4-byte offsets and lengths, no base
                        bigEndianBytes(1, 2) + bigEndianBytes(0, 2) + bigEndianBytes(0, 2) + bigEndianBytes(1, 2) +
                        bigEndianBytes(codedAt, 4) + bigEndianBytes(quint64(coded.size()), 4) + // the tile, in mdat
                        bigEndianBytes(2, 2) + bigEndianBytes(1, 2) + bigEndianBytes(0, 2) + bigEndianBytes(1, 2) +
                        bigEndianBytes(0, 4) + bigEndianBytes(quint64(gridData.size()), 4)); // the grid, in idat
        return fullBox(
            "meta", 0, 0,
            fullBox("hdlr", 0, 0, QByteArray(4, '\0') + "pict" + QByteArray(13, '\0')) +
                fullBox("pitm", 0, 0, bigEndianBytes(2, 2)) + locations +
                fullBox("iinf", 0, 0, bigEndianBytes(2, 2) + itemInfo(1, "hvc1", 1) + itemInfo(2, "grid", 0)) +
                fullBox("iref", 0, 0, box("dimg", references)) + box("iprp", properties) + box("idat", gridData));
    };
    const qsizetype codedAt = ftyp.size() + metaBox(0).size() + 8;
    return ftyp + metaBox(quint64(codedAt)) + box("mdat", coded);
}

} // namespace vistrel::test
