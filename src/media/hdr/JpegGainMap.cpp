/*
 * Finds the gain map stored as a further picture in a JPEG file and describes where it lies and
 * how to apply it. The photo's header is read first: its XMP and ISO segment tell whether a gain
 * map is announced, and its MPF index tells where the other pictures start. Their headers go
 * through the same reader until one carries matching gain-map data, and that picture alone is
 * checked and described. A failure becomes an SDR reason; for a photo that announces nothing,
 * failures of the search itself stay silent.
 */
#include "media/hdr/JpegGainMap.h"

#include "media/codecs/ExifBlock.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/hdr/AppleHeadroom.h"
#include "media/hdr/GainMapXmp.h"
#include "media/hdr/IsoGainMapBlock.h"
#include "media/hdr/MultiPictureIndex.h"

#include <cmath>
#include <optional>
#include <set>

namespace vistrel {

namespace {

constexpr unsigned char appSegment1 = 0xE1, appSegment2 = 0xE2;
// The lengths are spelled out because the identifiers end in NUL bytes, at the first of which a
// view made from the bare literal would stop.
constexpr std::string_view exifIdentifier("Exif\0\0", 6), xmpIdentifier("http://ns.adobe.com/xap/1.0/\0", 29);
constexpr std::size_t picturesWalked = 16;

bool isFrameHeader(unsigned char marker)
{
    // SOF0 to SOF15, but for the table and arithmetic-coding markers among them.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// What the segments of one JPEG picture's header hold for its gain map.
struct PictureHeader {
    bool startMarker = false; // it starts as a JPEG does
    bool frame = false;       // its frame header was read
    // Stays `damaged` when the start marker is missing, since the segments are not walked then.
    JpegWalkEnd end = JpegWalkEnd::damaged;
    PixelSize size;
    int components = 0;
    int precision = 0;
    std::string exif; // the first of each, as stored
    std::string xmp;
    // Optional, so that a segment with nothing after its identifier still differs from no segment;
    // for `exif` and `xmp` above, empty means none.
    std::optional<std::string> iso;
    std::optional<std::string> multiPicture;
    // Counted from the picture's start, which for the photo is also the file's. It means something
    // only when `multiPicture` is set.
    std::uint64_t multiPictureAt = 0; // where its TIFF header is, in the picture
};

// The header of the picture of LENGTH bytes at START in the file (as far as the file holds them).
PictureHeader readPictureHeader(const ReadAt &read, std::uint64_t start, std::uint64_t length)
{
    // Offsets here count from the picture's start, and reads are clipped at its length, so walking
    // a damaged header cannot run on into the next picture.
    const ReadAt window = [&read, start, length](std::uint64_t offset, std::uint64_t count) -> std::string {
        if (offset >= length)
            return {};
        return read(start + offset, std::min(count, length - offset));
    };
    PictureHeader header;
    if (window(0, 2) != "\xFF\xD8")
        return header;
    header.startMarker = true;
    WindowedReader reader(window);
    // Gives what follows the identifier, or none when the segment is shorter or starts otherwise.
    // The length is tested first so that the subtraction below cannot wrap.
    const auto take = [&](const JpegSegment &segment, std::string_view identifier) -> std::optional<std::string> {
        if (segment.payloadLength < identifier.size() ||
            reader.bytesAt(segment.payloadAt, identifier.size()) != identifier)
            return std::nullopt;
        return reader.bytesAt(segment.payloadAt + identifier.size(), segment.payloadLength - identifier.size());
    };
    header.end = walkJpegSegments(reader, length, [&](const JpegSegment &segment) {
        if (segment.marker == appSegment1) {
            // APP1 serves both Exif and XMP, so each segment is offered to both, and the first
            // content found for each is kept.
            if (header.exif.empty())
                header.exif = take(segment, exifIdentifier).value_or(std::string());
            if (header.xmp.empty())
                header.xmp = take(segment, xmpIdentifier).value_or(std::string());
        } else if (segment.marker == appSegment2) {
            if (!header.iso)
                header.iso = take(segment, isoGainMapIdentifier);
            if (!header.multiPicture) {
                header.multiPicture = take(segment, multiPictureIdentifier);
                // Overwritten by each APP2 segment tried until one matches, so it ends up
                // belonging to the segment kept in `multiPicture`.
                header.multiPictureAt = segment.payloadAt + multiPictureIdentifier.size();
            }
        } else if (isFrameHeader(segment.marker) && !header.frame) {
            // Precision, height, width and component count, with the height first: 08 0B D0 0F C0
            // 01 is 8 bits, 4032 wide, 3024 high, one component.
            const std::string frame = reader.bytesAt(segment.payloadAt, 6);
            if (frame.size() == 6) {
                const auto byte = [&frame](int at) { return int(static_cast<unsigned char>(frame[std::size_t(at)])); };
                header.precision = byte(0);
                header.size = {byte(3) << 8 | byte(4), byte(1) << 8 | byte(2)};
                header.components = byte(5);
                header.frame = true;
            }
        }
        return true;
    });
    return header;
}

// A gain map's values from its own JPEG: the ISO block where it can be read, else the hdrgm XMP.
struct MapValues {
    std::optional<GainMapMetadata> metadata;
    std::string problem;
};

// An ISO block that cannot be used does not rule the map out: good XMP values still win over it.
// Only when both fail is a reason given, the ISO one first.
MapValues ultraHdrValues(const PictureHeader &map, const GainMapXmp &xmp)
{
    std::string isoProblem;
    if (map.iso) {
        IsoGainMapBlock block = readIsoGainMapBlock(*map.iso);
        if (block.kind == IsoGainMapBlock::Kind::metadata)
            return {block.metadata, {}};
        isoProblem = block.kind == IsoGainMapBlock::Kind::versionOnly ? "the gain map's ISO 21496-1 block has no values"
                                                                      : std::move(block.problem);
    }
    if (xmp.metadata)
        return {xmp.metadata, {}};
    if (!isoProblem.empty())
        return {std::nullopt, isoProblem};
    if (!xmp.metadataProblem.empty())
        return {std::nullopt, xmp.metadataProblem};
    return {std::nullopt, "the gain map has no metadata"};
}

// The headroom comes from the map's XMP when it is above 0, else from the maker note in the
// photo's Exif. XMP holds it as a linear factor, so a headroom of 4 becomes 2 stops.
MapValues appleValues(const GainMapXmp &mapXmp, const PictureHeader &photo)
{
    std::optional<double> stops;
    if (mapXmp.appleHeadroom && *mapXmp.appleHeadroom > 0)
        stops = std::log2(*mapXmp.appleHeadroom);
    else
        stops = appleMakerNoteHeadroomStops(exifMakerNote(photo.exif));
    if (!stops)
        return {std::nullopt, "the Apple gain map comes with no headroom"};
    GainMapMetadata metadata = appleGainMapMetadata(*stops);
    if (std::string problem = gainMapMetadataProblem(metadata); !problem.empty())
        return {std::nullopt, problem};
    return {metadata, {}};
}

// The map picture checked and described, or why it cannot be used.
GainMapReading describeMap(const ReadAt &read, std::uint64_t fileSize, const MultiPictureIndex::Picture &picture,
                           const PictureHeader &map, const PictureHeader &photo, GainMapSource source,
                           const MapValues &values)
{
    GainMapReading reading;
    // Written as a subtraction so that a huge size cannot overflow; it needs picture.offset below
    // fileSize, which readJpegGainMap has tested. Past this point offset plus size is at most
    // fileSize, so the sum below cannot overflow either.
    if (picture.size > fileSize - picture.offset) {
        reading.sdrReason = "the gain map is cut short";
        return reading;
    }
    // The photo's reader reads no more of a JPEG than its picture can fill, and neither is more of
    // a map read here.
    if (picture.offset + picture.size >
        jpegBytesWorthReading(std::uint64_t(photo.size.width) * std::uint64_t(photo.size.height))) {
        reading.sdrReason = "the gain map lies beyond the bytes a photo of this size can hold";
        return reading;
    }
    if (map.end != JpegWalkEnd::scan || !map.frame) {
        reading.sdrReason = "the gain map's JPEG is damaged";
        return reading;
    }
    // This reads the whole map into memory, so it comes after the tests that bound its size by the
    // file and by the photo's dimensions.
    if (!jpegReachesEndMarker(read(picture.offset, picture.size))) {
        reading.sdrReason = "the gain map is cut short";
        return reading;
    }
    if (!values.metadata) {
        reading.sdrReason = values.problem;
        return reading;
    }
    if (map.precision != 8 || (map.components != 1 && map.components != 3)) {
        reading.sdrReason = "the gain map is not of 8-bit grey or colour pixels";
        return reading;
    }
    // Both sizes are as stored, before any orientation is applied.
    if (!gainMapFitsPhoto(map.size, photo.size)) {
        reading.sdrReason = gainMapShapeReason(map.size, photo.size);
        return reading;
    }
    GainMap found;
    found.source = source;
    found.metadata = *values.metadata;
    // The photo's orientation is used for the map, and an orientation in the map's own Exif is not
    // looked at.
    found.orientation = exifTiffOrientation(photo.exif);
    // Orientations 5 to 8 exchange the sides: a map stored as 1008 by 756 under orientation 6 is
    // given as 756 by 1008.
    found.size = found.orientation >= 5 ? map.size.transposed() : map.size;
    // Taken from the JPEG's components, not from the metadata, so a grey map with values for three
    // channels still counts one.
    found.channels = map.components;
    found.offset = picture.offset;
    found.length = picture.size;
    reading.gainMap = found;
    return reading;
}

} // namespace

// There are three outcomes: a gain map, a reason for showing the photo as SDR, or an empty reading
// when there is nothing to tell.
GainMapReading readJpegGainMap(const ReadAt &read, std::uint64_t fileSize)
{
    const PictureHeader photo = readPictureHeader(read, 0, fileSize);
    if (photo.end != JpegWalkEnd::scan || photo.size.isEmpty())
        return {}; // the decoders say what is wrong with the photo itself
    const GainMapXmp photoXmp = readGainMapXmp(photo.xmp);
    // An Ultra HDR, Adobe or ISO 21496-1 photo says it has a gain map; an iPhone's does not.
    const bool announced = photoXmp.hdrgm || photo.iso.has_value();
    // hdrgm in the photo's XMP outranks an ISO segment when both are there. Without either one
    // this is isoJpeg too, but the value is used only for announced photos.
    const GainMapSource announcedSource = !photoXmp.hdrgm             ? GainMapSource::isoJpeg
                                          : photoXmp.containerGainMap ? GainMapSource::ultraHdr
                                                                      : GainMapSource::adobeJpeg;
    // Drops the reason when nothing was announced, so that an ordinary photo with a poor MPF
    // index, or none, raises no complaint.
    const auto unannounced = [announced](std::string reason) {
        GainMapReading reading;
        if (announced)
            reading.sdrReason = std::move(reason);
        return reading;
    };
    if (!photo.multiPicture)
        return unannounced("the photo announces a gain map, but has no MPF index to find it by");
    const MultiPictureIndex index = readMultiPictureIndex(*photo.multiPicture, photo.multiPictureAt);
    if (index.pictures.size() < 2)
        return unannounced(index.problem.empty() ? "the MPF index lists no gain map" : index.problem);

    std::string missing = "the photo announces a gain map, but holds none";
    // Each picture's header is walked once, and no more of them than a phone writes (with its
    // depth and matte pictures) are.
    std::set<std::uint64_t> walked;
    // Entry 0 is the photo itself. The limit counts distinct offsets, so entries outside the file
    // and repeated ones do not use it up.
    for (std::size_t i = 1; i < index.pictures.size() && walked.size() < picturesWalked; ++i) {
        const MultiPictureIndex::Picture &picture = index.pictures[i];
        // Also keeps `fileSize - picture.offset` below from wrapping.
        if (picture.offset >= fileSize || picture.size == 0) {
            missing = "the MPF index points outside the file";
            continue;
        }
        if (!walked.insert(picture.offset).second)
            continue;
        // The length is clipped to the file so that the header of a truncated map can still be
        // read; describeMap then reports it as cut short.
        const PictureHeader map =
            readPictureHeader(read, picture.offset, std::min(picture.size, fileSize - picture.offset));
        if (!map.startMarker) {
            missing = "the MPF index points at no picture";
            continue;
        }
        const GainMapXmp mapXmp = readGainMapXmp(map.xmp);
        // Unusable hdrgm values count as a match too, so that their problem is reported. The first
        // match settles the result, and later pictures are not tried even if it fails.
        if (announced && (mapXmp.hdrgm || mapXmp.metadata || !mapXmp.metadataProblem.empty() || map.iso))
            return describeMap(read, fileSize, picture, map, photo, announcedSource, ultraHdrValues(map, mapXmp));
        // Apple's map is looked for only in photos that announce nothing; in an announced photo a
        // picture with Apple's marks alone is passed over.
        if (!announced && mapXmp.apple)
            return describeMap(read, fileSize, picture, map, photo, GainMapSource::appleJpeg,
                               appleValues(mapXmp, photo));
    }
    // When several entries failed, the reason is that of the last one that changed it.
    return unannounced(missing);
}

} // namespace vistrel
