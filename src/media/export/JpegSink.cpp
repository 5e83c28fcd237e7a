#include "media/export/JpegSink.h"

#include "media/export/ExportMetadata.h"
#include "media/hdr/GainMapJpeg.h"
#include "media/hdr/GainMapSegments.h"
#include "media/hdr/MultiPictureIndex.h"

#include <limits>

namespace vistrel {

QString exportSoftwareName() { return QStringLiteral("Vistrel ") + QStringLiteral(VISTREL_VERSION); }

JpegRowsOptions jpegSinkEncoding(const JpegSinkOptions &sink, QSize size, const QByteArray &iccProfile)
{
    JpegRowsOptions encoding;
    encoding.quality = sink.quality;
    encoding.chroma = sink.chroma;
    if (sink.tags)
        encoding.metadata = buildExportMetadata(sink.tags->source, sink.tags->software, size.width(), size.height());
    encoding.metadata.icc = iccProfile;
    return encoding;
}

namespace {

// What fits one APP1 segment after the XMP namespace header.
constexpr qsizetype maxXmpPacket = 65533 - 29;

// Where the MPF segment's payload starts in the first bytes of a file: after the start of the
// image, through the marker segments; -1 when it is not among them.
qsizetype multiPictureSegmentAt(const QByteArray &head)
{
    const std::string_view identifier = multiPictureIdentifier;
    qsizetype at = 2;
    while (at + 4 <= head.size() && quint8(head[at]) == 0xFF) {
        const quint8 marker = quint8(head[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            return -1;
        const qsizetype length = (qsizetype(quint8(head[at + 2])) << 8) | quint8(head[at + 3]);
        if (marker == 0xE2 && head.size() >= at + 4 + qsizetype(identifier.size()) &&
            std::string_view(head.constData() + at + 4, identifier.size()) == identifier)
            return at + 4;
        at += 2 + length;
    }
    return -1;
}

qsizetype metadataSize(const JpegMetadataSegments &metadata)
{
    qsizetype size = metadata.exif.size() + metadata.xmp.size() + metadata.photoshopIrb.size() + metadata.icc.size();
    for (const QByteArray &segment : metadata.app2)
        size += segment.size();
    return size;
}

} // namespace

QByteArray addJpegSinkGainMap(const JpegSinkOptions &sink, const ExportPicture &picture, JpegRowsOptions &encoding)
{
    if (!sink.gainMap)
        return {};
    const PictureGainMap map = gainMapForPicture(*sink.gainMap, picture);
    if (map.pixels.isNull())
        return {};
    const std::optional<QByteArray> jpeg = encodeGainMapJpeg(map.pixels, map.metadata, sink.quality);
    if (!jpeg || jpeg->size() > std::numeric_limits<qint32>::max())
        return {};
    const QByteArray xmp = primaryXmpPacket(encoding.metadata.xmp, std::uint64_t(jpeg->size()));
    if (xmp.size() >= maxXmpPacket)
        return {};
    encoding.metadata.xmp = xmp;
    // The MPF index is written over once the primary's size is known.
    encoding.metadata.app2 << isoVersionApp2() << multiPictureSegment(0, 0, std::uint32_t(jpeg->size()));
    return *jpeg;
}

JpegFileOutcome writeJpegFile(const QString &path, QSize size, const JpegRowSource &rows, JpegRowsOptions encoding,
                              const QByteArray &gainMap)
{
    JpegFileOutcome outcome;
    AtomicFileWriter file;
    outcome.write = file.open(path);
    if (!outcome.write.ok()) {
        outcome.encoded = true; // reported as the file that could not be made
        return outcome;
    }
    bool writeFailed = false;
    qint64 written = 0;
    // The primary's first bytes, up to its MPF index, for the index's place in the file.
    QByteArray head;
    const qsizetype headSize = gainMap.isEmpty() ? 0 : metadataSize(encoding.metadata) + (1 << 16);
    encoding.output = [&](const char *data, qsizetype length) {
        if (head.size() < headSize)
            head.append(data, std::min(length, headSize - head.size()));
        written += length;
        writeFailed = writeFailed || !file.append(data, length);
        return !writeFailed; // no use encoding the rest
    };
    // The profile is the metadata's, as stored: a colour space would embed its own.
    bool encoded = encodeJpegRows(size, QColorSpace(), rows, encoding).has_value();
    if (encoded && !writeFailed && !gainMap.isEmpty()) {
        const qsizetype segment = multiPictureSegmentAt(head);
        // The offsets count from the index's TIFF header, after "MPF\0".
        const qint64 tiffAt = segment + qint64(multiPictureIdentifier.size());
        encoded = segment > 0 && written <= std::numeric_limits<qint32>::max();
        if (encoded) {
            const QByteArray index = multiPictureSegment(std::uint32_t(written), std::uint32_t(written - tiffAt),
                                                         std::uint32_t(gainMap.size()));
            writeFailed = !file.append(gainMap.constData(), gainMap.size()) ||
                          !file.overwrite(segment, index.constData(), index.size());
        }
    }
    if (encoded || writeFailed) {
        outcome.encoded = true;
        outcome.write = file.commit(); // reports a failed write
    }
    return outcome; // not encoded: the writer's end removes what was written
}

} // namespace vistrel
