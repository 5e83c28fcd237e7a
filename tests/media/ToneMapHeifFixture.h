#pragma once
// An iPhone photo of iOS 18 or later, made in the test: libheif writes a photo with a small second
// picture (as its thumbnail), which becomes the photo's gain map (an auxiliary image of Apple's
// type); then a tone-map item (`tmap`) is added, derived from both, and the gain map's matte link
// and the EXIF's description link point at the photo and at that item, as those phones write
// them. Debian 12's libheif refuses such a file. Without the tone-map item, a photo of iOS 17.

#include "HeifFixtures.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>

#include <cstring>

namespace vistrel::test {

namespace tone_map_fixture {

using heif_boxes::bigEndian;
using heif_boxes::bigEndianBytes;
using heif_boxes::box;
using heif_boxes::fullBox;

struct Child {
    QByteArray type;
    QByteArray payload; // after the size and type
};

inline QList<Child> children(const QByteArray &bytes, qsizetype begin, qsizetype end)
{
    QList<Child> list;
    for (qsizetype at = begin; at + 8 <= end;) {
        const qsizetype size = qsizetype(bigEndian(bytes, at, 4));
        if (size < 8 || at + size > end)
            return {};
        list.append({bytes.mid(at + 4, 4), bytes.mid(at + 8, size - 8)});
        at += size;
    }
    return list;
}

inline QByteArray joined(const QList<Child> &list)
{
    QByteArray bytes;
    for (const Child &child : list)
        bytes += box(child.type.constData(), child.payload);
    return bytes;
}

inline Child *find(QList<Child> &list, const char *type)
{
    for (Child &child : list) {
        if (child.type == type)
            return &child;
    }
    return nullptr;
}

// A single item reference list of iref version 0: from -> to.
inline QByteArray reference(const char *type, quint32 from, const QList<quint32> &to)
{
    QByteArray payload = bigEndianBytes(from, 2) + bigEndianBytes(quint64(to.size()), 2);
    for (const quint32 id : to)
        payload += bigEndianBytes(id, 2);
    return box(type, payload);
}

} // namespace tone_map_fixture

struct ToneMapHeif {
    QByteArray bytes;    // the file as iOS 18 writes it
    QByteArray original; // the same photo and second picture as libheif wrote them, before the edits
};

// The tone-map item's payload the fixture writes by default: version 0 of the box, then minimum
// and writer versions, one channel with a common denominator of 1, base headroom 0 and alternate
// headroom 2, and the channel's minimum 0, maximum 2, gamma 1 and offsets 0.
inline QByteArray defaultToneMapPayload()
{
    using heif_boxes::bigEndianBytes;
    return QByteArray(1, '\0') + bigEndianBytes(0, 2) + bigEndianBytes(0, 2) + QByteArray(1, 0x08) +
           bigEndianBytes(1, 4) + bigEndianBytes(0, 4) + bigEndianBytes(2, 4) + bigEndianBytes(0, 4) +
           bigEndianBytes(2, 4) + bigEndianBytes(1, 4) + bigEndianBytes(0, 4) + bigEndianBytes(0, 4);
}

struct ToneMapHeifOptions {
    heif_orientation orientation = heif_orientation_normal; // the photo's and the gain map's boxes
    bool toneMapItem = true; // false: as iOS 17 writes it, the gain map with no tone-map item
    QByteArray toneMap = defaultToneMapPayload();
    QByteArray gainMapXmp; // an XMP packet describing the gain map
};

// The photo, with `exif` stored beside it; empty when this libheif cannot encode.
inline ToneMapHeif writeToneMapHeif(const QImage &photo, const QByteArray &exif, const ToneMapHeifOptions &options = {})
{
    using namespace tone_map_fixture;
    ToneMapHeif made;
    if (!heif_have_encoder_for_format(heif_compression_HEVC))
        return {};

    // The same photo with a second, smaller picture: libheif's thumbnail.
    const QImage rgb = photo.convertToFormat(QImage::Format_RGB888);
    heif_image *image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 95);
    heif_encoding_options *encoding = heif_encoding_options_alloc();
    encoding->image_orientation = options.orientation;
    heif_image_handle *handle = nullptr;
    heif_context_encode_image(context, image, encoder, encoding, &handle);
    heif_image_handle *small = nullptr;
    heif_context_encode_thumbnail(context, image, handle, encoder, encoding, std::max(rgb.width(), rgb.height()) / 2,
                                  &small);
    heif_encoding_options_free(encoding);
    const QByteArray block = QByteArray(4, '\0') + exif;
    heif_context_add_exif_metadata(context, handle, block.constData(), int(block.size()));
    if (!options.gainMapXmp.isEmpty())
        heif_context_add_XMP_metadata(context, small, options.gainMapXmp.constData(), int(options.gainMapXmp.size()));
    heif_item_id photoId = 0;
    heif_context_get_primary_image_ID(context, &photoId);
    QByteArray file;
    heif_writer writer{1, appendTo};
    heif_context_write(context, &writer, &file);
    heif_image_handle_release(small);
    heif_image_handle_release(handle);
    heif_encoder_release(encoder);
    heif_context_free(context);
    heif_image_release(image);
    made.original = file;

    // The boxes: ftyp, meta, mdat.
    const QList<Child> top = children(file, 0, file.size());
    if (top.size() != 3 || top[1].type != "meta" || top[2].type != "mdat")
        return {};
    const qsizetype oldMetaSize = 8 + top[1].payload.size();
    const QByteArray metaVersion = top[1].payload.left(4);
    QList<Child> meta = children(top[1].payload, 4, top[1].payload.size());
    Child *iinf = find(meta, "iinf");
    Child *iloc = find(meta, "iloc");
    Child *iref = find(meta, "iref");
    Child *iprp = find(meta, "iprp");
    if (!iinf || !iloc || !iref || !iprp || iref->payload.at(0) != 0 || iinf->payload.at(0) != 0)
        return {};
    const quint32 toneMapId = 1000;
    const bool withToneMap = options.toneMapItem;

    // The item: a tone-map item, its metadata (an ISO 21496-1 payload: version 0 of the box, then
    // minimum and writer versions, one channel with a common denominator).
    const quint64 entries = bigEndian(iinf->payload, 4, 2);
    if (withToneMap)
        iinf->payload = iinf->payload.left(4) + bigEndianBytes(entries + 1, 2) + iinf->payload.mid(6) +
                        fullBox("infe", 2, 0, bigEndianBytes(toneMapId, 2) + bigEndianBytes(0, 2) + "tmap" + '\0');
    const QByteArray toneMap = options.toneMap;

    // The references: the thumbnail becomes an auxiliary image of the photo and of the tone-map
    // item, the EXIF describes both, and the tone-map item derives from the photo and the gain map.
    QList<Child> references = children(iref->payload, 4, iref->payload.size());
    // The second picture is the thumbnail of the photo; the EXIF item is the one that describes the photo.
    quint32 gainMapId = 0;
    quint32 exifId = 0;
    for (const Child &ref : references) {
        if (ref.type == "thmb")
            gainMapId = quint32(bigEndian(ref.payload, 0, 2));
        else if (ref.type == "cdsc" && bigEndian(ref.payload, 4, 2) == photoId)
            exifId = quint32(bigEndian(ref.payload, 0, 2));
    }
    if (gainMapId == 0 || exifId == 0)
        return {};
    QByteArray refs;
    for (const Child &ref : references) {
        const quint32 from = quint32(bigEndian(ref.payload, 0, 2));
        if (ref.type == "thmb" && from == gainMapId)
            refs += reference("auxl", from, withToneMap ? QList<quint32>{photoId, toneMapId} : QList<quint32>{photoId});
        else if (ref.type == "cdsc" && from == exifId && withToneMap)
            refs += reference("cdsc", from, {photoId, toneMapId});
        else
            refs += box(ref.type.constData(), ref.payload);
    }
    if (withToneMap)
        refs += reference("dimg", toneMapId, {photoId, gainMapId});
    iref->payload = iref->payload.left(4) + refs;

    // The gain map's property: Apple's auxiliary type, associated with the gain map.
    QList<Child> properties = children(iprp->payload, 0, iprp->payload.size());
    Child *ipco = find(properties, "ipco");
    Child *ipma = find(properties, "ipma");
    if (!ipco || !ipma)
        return {};
    const quint64 auxIndex = quint64(children(ipco->payload, 0, ipco->payload.size()).size()) + 1;
    ipco->payload += fullBox("auxC", 0, 0, QByteArray("urn:com:apple:photo:2020:aux:hdrgainmap") + '\0');
    const int ipmaVersion = ipma->payload.at(0);
    const bool wideIndex = (ipma->payload.at(3) & 1) != 0;
    const int idSize = ipmaVersion < 1 ? 2 : 4;
    QByteArray associations = ipma->payload.left(8);
    const quint64 count = bigEndian(ipma->payload, 4, 4);
    for (qsizetype at = 8, i = 0; i < qsizetype(count); ++i) {
        const quint64 item = bigEndian(ipma->payload, at, idSize);
        const int n = quint8(ipma->payload.at(at + idSize));
        const qsizetype length = idSize + 1 + n * (wideIndex ? 2 : 1);
        QByteArray entry = ipma->payload.mid(at, length);
        if (item == gainMapId) {
            entry[idSize] = char(n + 1);
            entry += bigEndianBytes(auxIndex, wideIndex ? 2 : 1);
        }
        associations += entry;
        at += length;
    }
    ipma->payload = associations;
    iprp->payload = joined(properties);

    // Where the tone-map item's bytes are: a second `mdat` at the end. Every other item's bytes
    // move by what the meta box grew.
    const int version = iloc->payload.at(0);
    const int offsetSize = quint8(iloc->payload.at(4)) >> 4, lengthSize = quint8(iloc->payload.at(4)) & 15;
    const int baseSize = quint8(iloc->payload.at(5)) >> 4;
    if (version > 1 || offsetSize != 4 || lengthSize != 4 || (baseSize != 0 && baseSize != 4))
        return {};
    const quint64 locations = bigEndian(iloc->payload, 6, 2) + (withToneMap ? 1 : 0);
    if (withToneMap)
        iloc->payload = iloc->payload.left(6) + bigEndianBytes(locations, 2) + iloc->payload.mid(8) +
                        bigEndianBytes(toneMapId, 2) + (version == 1 ? bigEndianBytes(0, 2) : QByteArray()) +
                        bigEndianBytes(0, 2) + bigEndianBytes(0, baseSize) + bigEndianBytes(1, 2) +
                        bigEndianBytes(0, 4) + bigEndianBytes(quint64(toneMap.size()), 4);
    const QByteArray grownMeta = box("meta", metaVersion + joined(meta));
    const qsizetype growth = grownMeta.size() - oldMetaSize;
    QList<Child> grown = children(grownMeta, 12, grownMeta.size());
    Child *moved = find(grown, "iloc");
    QByteArray &table = moved->payload;
    const quint64 toneMapPlace = quint64(8 + top[0].payload.size() + grownMeta.size() + 8 + top[2].payload.size() + 8);
    for (qsizetype at = 8, i = 0; i < qsizetype(locations); ++i) {
        const quint64 item = bigEndian(table, at, 2);
        // Bytes in the file move; bytes in the meta box's own `idat` (construction method 1) do not.
        const bool inFile = version == 0 || (bigEndian(table, at + 2, 2) & 15) == 0;
        at += 2 + (version == 1 ? 2 : 0) + 2;
        // An item's bytes are at its base offset plus each extent's: whichever is not 0 moves.
        const quint64 base = bigEndian(table, at, baseSize);
        if (inFile && base != 0)
            table.replace(at, baseSize, bigEndianBytes(base + quint64(growth), baseSize));
        at += baseSize;
        const quint64 extents = bigEndian(table, at, 2);
        at += 2;
        for (quint64 k = 0; k < extents; ++k, at += 8) {
            const quint64 offset = bigEndian(table, at, 4);
            if (item == toneMapId)
                table.replace(at, 4, bigEndianBytes(toneMapPlace, 4));
            else if (inFile && base == 0)
                table.replace(at, 4, bigEndianBytes(offset + quint64(growth), 4));
        }
    }
    made.bytes = box("ftyp", top[0].payload) + box("meta", metaVersion + joined(grown)) + box("mdat", top[2].payload) +
                 (withToneMap ? box("mdat", toneMap) : QByteArray());
    return made;
}

} // namespace vistrel::test
