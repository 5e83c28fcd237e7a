#include "media/export/JpegSink.h"

#include "media/export/ExportMetadata.h"
#include "media/hdr/GainMapJpeg.h"
#include "media/hdr/GainMapSegments.h"
#include "media/hdr/MultiPictureIndex.h"

#include <future>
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
const QByteArray xmpIdentifier("http://ns.adobe.com/xap/1.0/\0", 29);

// Where the payload of the first marker segment of that kind whose payload starts with
// `identifier` is, in the first bytes of a file (the start of the image, then the segments); -1
// when it is not among them.
qsizetype segmentAt(const QByteArray &head, quint8 kind, const QByteArray &identifier)
{
    qsizetype at = 2;
    while (at + 4 <= head.size() && quint8(head[at]) == 0xFF) {
        const quint8 marker = quint8(head[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            return -1;
        const qsizetype length = (qsizetype(quint8(head[at + 2])) << 8) | quint8(head[at + 3]);
        if (marker == kind && QByteArrayView(head).sliced(at + 4).startsWith(identifier))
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

// Where the primary's segments left the second image's sizes and offsets open, in the file.
struct OpenPlaces {
    qsizetype index = -1;  // the MPF index's payload
    qsizetype length = -1; // the GContainer item's length
};

// The places in the primary whose first bytes are `head`; none when they are not both there or
// the sizes do not fit the index.
std::optional<OpenPlaces> openPlaces(const QByteArray &head, qint64 primarySize, qsizetype imageSize)
{
    OpenPlaces places;
    places.index = segmentAt(head, 0xE2, QByteArray(multiPictureIdentifier.data(), multiPictureIdentifier.size()));
    const qsizetype xmp = segmentAt(head, 0xE1, xmpIdentifier);
    if (xmp < 0 || places.index < 0 || primarySize > std::numeric_limits<qint32>::max() ||
        imageSize > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // The directory is the packet's last description, and its segment ends before the next one.
    const qsizetype xmpEnd = xmp - 2 + ((quint8(head[xmp - 2]) << 8) | quint8(head[xmp - 1]));
    places.length = head.left(xmpEnd).lastIndexOf(gainMapLengthAttribute(0));
    if (places.length < xmp)
        return std::nullopt;
    return places;
}

// Writes the second image after the primary of `primarySize` bytes, and its sizes and offsets
// where they were left open; false when a write failed.
bool writeSecondImage(AtomicFileWriter &file, const OpenPlaces &places, qint64 primarySize, const QByteArray &image)
{
    // The offsets count from the index's TIFF header, after "MPF\0".
    const qint64 tiffAt = places.index + qint64(multiPictureIdentifier.size());
    const QByteArray entries = multiPictureSegment(std::uint32_t(primarySize), std::uint32_t(primarySize - tiffAt),
                                                   std::uint32_t(image.size()));
    const QByteArray length = gainMapLengthAttribute(std::uint64_t(image.size()));
    return file.append(image.constData(), image.size()) &&
           file.overwrite(places.index, entries.constData(), entries.size()) &&
           file.overwrite(places.length, length.constData(), length.size());
}

} // namespace

JpegSecondImage addJpegSinkGainMap(const JpegSinkOptions &sink, const ExportPicture &picture, JpegRowsOptions &encoding)
{
    if (!sink.gainMap || sink.gainMap->pixels.isNull())
        return {};
    const QByteArray xmp = primaryXmpPacket(encoding.metadata.xmp, 0);
    if (xmp.size() >= maxXmpPacket)
        return {};
    encoding.metadata.xmp = xmp;
    // The lengths and offsets are written over once known.
    encoding.metadata.app2 << isoVersionApp2() << multiPictureSegment(0, 0, 0);
    return [gainMap = *sink.gainMap, picture, quality = sink.quality]() -> std::optional<QByteArray> {
        const PictureGainMap map = gainMapForPicture(gainMap, picture);
        if (map.pixels.isNull())
            return std::nullopt;
        return encodeGainMapJpeg(map.pixels, map.metadata, quality);
    };
}

JpegFileOutcome writeJpegFile(const QString &path, QSize size, const JpegRowSource &rows, JpegRowsOptions encoding,
                              const JpegSecondImage &secondImage)
{
    JpegFileOutcome outcome;
    AtomicFileWriter file;
    outcome.write = file.open(path);
    if (!outcome.write.ok()) {
        outcome.encoded = true; // reported as the file that could not be made
        return outcome;
    }
    // The second image is made beside the primary's encoders.
    std::future<std::optional<QByteArray>> second;
    if (secondImage)
        second = std::async(std::launch::async, secondImage);
    bool writeFailed = false;
    qint64 written = 0;
    // The primary's first bytes, through its segments, for where the second image's are.
    QByteArray head;
    const qsizetype headSize = secondImage ? metadataSize(encoding.metadata) + (1 << 16) : 0;
    encoding.output = [&](const char *data, qsizetype length) {
        if (head.size() < headSize)
            head.append(data, std::min(length, headSize - head.size()));
        written += length;
        writeFailed = writeFailed || !file.append(data, length);
        return !writeFailed; // no use encoding the rest
    };
    // The profile is the metadata's, as stored: a colour space would embed its own.
    bool encoded = encodeJpegRows(size, QColorSpace(), rows, encoding).has_value();
    if (secondImage) {
        const std::optional<QByteArray> image = second.get();
        if (encoded && !writeFailed) {
            const std::optional<OpenPlaces> places = image ? openPlaces(head, written, image->size()) : std::nullopt;
            encoded = places.has_value(); // a primary that says HDR without its map is given up
            writeFailed = encoded && !writeSecondImage(file, *places, written, *image);
        }
    }
    if (encoded || writeFailed) {
        outcome.encoded = true;
        outcome.write = file.commit(); // reports a failed write
    }
    return outcome; // not encoded: the writer's end removes what was written
}

} // namespace vistrel
