#include "media/hdr/HeifGainMap.h"

#include "media/codecs/ExifBlock.h"
#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/heif/HeifMeta.h"
#include "media/hdr/AppleHeadroom.h"
#include "media/hdr/GainMapNamespaces.h"
#include "media/hdr/GainMapXmp.h"
#include "media/hdr/IsoGainMapBlock.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vistrel {

namespace {

using isobox::Box;
using isobox::Cursor;
using isobox::fourCC;

constexpr std::uint64_t largestToneMapItem = 4096;
constexpr std::uint64_t largestMetadataItem = 1u << 20;

// An orientation as the matrix it applies to a pixel's place (x to the right, y down), about the
// picture's middle.
using Matrix = std::array<int, 4>; // x' = m[0] x + m[1] y, y' = m[2] x + m[3] y

Matrix times(const Matrix &a, const Matrix &b) // a after b
{
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
}

// The EXIF orientations 1 to 8, each as what it does to the stored picture.
constexpr std::array<Matrix, 8> exifOrientations{{
    {1, 0, 0, 1},   // 1
    {-1, 0, 0, 1},  // 2: flipped left and right
    {-1, 0, 0, -1}, // 3: half a turn
    {1, 0, 0, -1},  // 4: flipped top and bottom
    {0, 1, 1, 0},   // 5: transposed
    {0, -1, 1, 0},  // 6: a quarter turn clockwise
    {0, -1, -1, 0}, // 7: transversed
    {0, 1, -1, 0},  // 8: a quarter turn counter-clockwise
}};

struct ItemProperties {
    std::optional<PixelSize> size; // the coded picture's, as libheif decodes it with its boxes ignored
    std::vector<HeifTransform> transforms;
    bool cropped = false;      // a `clap`
    int bitsPerChannel = 8;    // the largest of its `pixi`, 8 when there is none
    std::string auxiliaryType; // its `auxC`
};

ItemProperties itemProperties(const HeifMeta &meta, std::uint32_t item)
{
    ItemProperties read;
    for (const Box &property : meta.propertiesOf(item)) {
        Cursor c(meta.bytes, property.payload, property.end);
        if (property.type == fourCC("ispe") && !read.size) {
            c.u32(); // version and flags
            const std::uint32_t width = c.u32(), height = c.u32();
            if (!c.failed() && width > 0 && height > 0 && width <= 0x7fffffff && height <= 0x7fffffff)
                read.size = PixelSize{int(width), int(height)};
            // A quarter turn listed before the size box: the size is already upright (libheif's own
            // encoder writes files so), and the coded picture lies across it.
            const bool turnedBefore =
                std::count_if(read.transforms.begin(), read.transforms.end(),
                              [](const HeifTransform &t) { return !t.mirror && t.value % 2 == 1; }) %
                    2 ==
                1;
            if (read.size && turnedBefore)
                read.size = read.size->transposed();
        } else if (property.type == fourCC("irot")) {
            const std::uint32_t angle = c.u8() & 3;
            if (!c.failed())
                read.transforms.push_back({false, int(angle)});
        } else if (property.type == fourCC("imir")) {
            const std::uint32_t axis = c.u8() & 1;
            if (!c.failed())
                read.transforms.push_back({true, int(axis)});
        } else if (property.type == fourCC("clap")) {
            read.cropped = true;
        } else if (property.type == fourCC("pixi")) {
            c.u32();
            const std::uint32_t channels = c.u8();
            for (std::uint32_t k = 0; k < channels && !c.failed(); ++k)
                read.bitsPerChannel = std::max<int>(read.bitsPerChannel, int(c.u8()));
        } else if (property.type == fourCC("auxC")) {
            c.u32();
            const std::string_view rest(meta.bytes.data() + c.position(), c.end() - c.position());
            read.auxiliaryType = std::string(rest.substr(0, rest.find('\0')));
        }
    }
    return read;
}

// The bytes of the first metadata item of that type (and content type, for `mime`) describing ITEM.
std::string describingItemBytes(const HeifMeta &meta, const ReadAt &read, std::uint64_t fileSize, std::uint32_t item,
                                std::uint32_t itemType, std::string_view contentType = {})
{
    for (const std::uint32_t describing : meta.referring(item, fourCC("cdsc"))) {
        const auto type = meta.types.find(describing);
        if (type == meta.types.end() || type->second != itemType)
            continue;
        if (!contentType.empty()) {
            const auto found = meta.contentTypes.find(describing);
            if (found == meta.contentTypes.end() || found->second != contentType)
                continue;
        }
        return heifItemBytes(meta, read, fileSize, describing, largestMetadataItem).value_or(std::string());
    }
    return {};
}

struct Candidate {
    GainMapSource source = GainMapSource::heifToneMap;
    std::uint32_t item = 0;
    std::optional<GainMapMetadata> metadata;
    std::string problem;
};

// The first tone-map item derived from the primary image and a gain map, with its values.
std::optional<Candidate> toneMapCandidate(const HeifMeta &meta, const ReadAt &read, std::uint64_t fileSize)
{
    for (const HeifMeta::Reference &reference : meta.references) {
        if (reference.type != fourCC("dimg") || reference.to.size() != 2 || reference.to[0] != meta.primary ||
            reference.to[1] == meta.primary)
            continue;
        const auto type = meta.types.find(reference.from);
        if (type == meta.types.end() || type->second != fourCC("tmap"))
            continue;
        Candidate candidate{GainMapSource::heifToneMap, reference.to[1], std::nullopt, {}};
        const auto payload = heifItemBytes(meta, read, fileSize, reference.from, largestToneMapItem);
        if (!payload) {
            candidate.problem = "the tone-map item cannot be read";
            return candidate;
        }
        IsoGainMapBlock block = readToneMapItem(*payload);
        if (block.kind == IsoGainMapBlock::Kind::metadata)
            candidate.metadata = block.metadata;
        else
            candidate.problem = block.kind == IsoGainMapBlock::Kind::versionOnly ? "the tone-map item has no values"
                                                                                 : std::move(block.problem);
        return candidate;
    }
    return std::nullopt;
}

// An auxiliary image of Apple's gain-map type of the primary image, with the headroom converted.
std::optional<Candidate> appleCandidate(const HeifMeta &meta, const ReadAt &read, std::uint64_t fileSize)
{
    for (const std::uint32_t item : meta.referring(meta.primary, fourCC("auxl"))) {
        if (itemProperties(meta, item).auxiliaryType != appleGainMapType)
            continue;
        Candidate candidate{GainMapSource::appleHeic, item, std::nullopt, {}};
        const std::string xmpType = "application/rdf+xml";
        std::optional<double> stops;
        for (const std::uint32_t described : {item, meta.primary}) {
            const GainMapXmp xmp =
                readGainMapXmp(describingItemBytes(meta, read, fileSize, described, fourCC("mime"), xmpType));
            if (xmp.appleHeadroom && *xmp.appleHeadroom > 0) {
                stops = std::log2(*xmp.appleHeadroom);
                break;
            }
        }
        if (!stops) {
            const std::string exif =
                heifExifItemTiff(describingItemBytes(meta, read, fileSize, meta.primary, fourCC("Exif")));
            stops = appleMakerNoteHeadroomStops(exifMakerNote(exif));
        }
        if (!stops) {
            candidate.problem = "the Apple gain map comes with no headroom";
            return candidate;
        }
        const GainMapMetadata metadata = appleGainMapMetadata(*stops);
        candidate.problem = gainMapMetadataProblem(metadata);
        if (candidate.problem.empty())
            candidate.metadata = metadata;
        return candidate;
    }
    return std::nullopt;
}

} // namespace

int heifTransformsOrientation(const std::vector<HeifTransform> &transforms)
{
    Matrix total = exifOrientations[0];
    for (const HeifTransform &transform : transforms) {
        Matrix step = exifOrientations[0];
        if (transform.mirror)
            step = transform.value == 1 ? exifOrientations[1] : exifOrientations[3];
        else
            for (int turn = 0; turn < (transform.value & 3); ++turn)
                step = times(exifOrientations[7], step);
        total = times(step, total);
    }
    const auto found = std::find(exifOrientations.begin(), exifOrientations.end(), total);
    return int(found - exifOrientations.begin()) + 1;
}

GainMapReading readHeifGainMap(const ReadAt &read, std::uint64_t fileSize)
{
    const auto meta = readHeifMeta(read, fileSize);
    if (!meta)
        return {};
    // The tone-map item's values are preferred where a file has them beside Apple's map.
    std::optional<Candidate> candidate = toneMapCandidate(*meta, read, fileSize);
    std::string toneMapProblem;
    if (candidate && !candidate->metadata) {
        toneMapProblem = candidate->problem;
        candidate = std::nullopt;
    }
    if (!candidate)
        candidate = appleCandidate(*meta, read, fileSize);
    GainMapReading reading;
    if (!candidate) {
        reading.sdrReason = toneMapProblem;
        return reading;
    }
    if (!candidate->metadata) {
        reading.sdrReason = candidate->problem;
        return reading;
    }
    const ItemProperties photo = itemProperties(*meta, meta->primary);
    const ItemProperties map = itemProperties(*meta, candidate->item);
    if (!photo.size)
        return {}; // libheif says what is wrong with the photo itself
    if (photo.cropped) {
        reading.sdrReason = "the photo is cropped by its clean aperture, and its gain map is not";
        return reading;
    }
    if (!map.size) {
        reading.sdrReason = "the gain map has no size";
        return reading;
    }
    if (map.bitsPerChannel > 8) {
        reading.sdrReason = "the gain map has " + std::to_string(map.bitsPerChannel) + " bits a sample, not 8";
        return reading;
    }
    if (!gainMapFitsPhoto(*map.size, *photo.size)) {
        reading.sdrReason = gainMapShapeReason(*map.size, *photo.size);
        return reading;
    }
    GainMap found;
    found.source = candidate->source;
    found.metadata = *candidate->metadata;
    found.orientation = heifTransformsOrientation(photo.transforms);
    found.size = found.orientation >= 5 ? map.size->transposed() : *map.size;
    found.channels = found.metadata.channelCount;
    found.item = candidate->item;
    reading.gainMap = found;
    return reading;
}

} // namespace vistrel
