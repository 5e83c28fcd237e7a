/*
 * Reads a photo's EXIF, XMP and IPTC with exiv2, falling back to single blocks where the photo
 * cannot be taken whole. Both public functions walk the photo's chunks first, then hand read() a
 * way to open the image and a BlockSource whose finders run only when asked. read() prefers the
 * HEIF header for ISO media files, then tries exiv2 on the whole photo, and decodes the stored
 * blocks one by one when that fails for a kind exiv2 knows. What a block's decoder rejects ends as
 * a sentence in notRead, not as an exception.
 */
#include "media/shotcard/Exiv2Reading.h"

#include "media/codecs/ChunkWalk.h"
#include "media/codecs/PhotoSignature.h"
#include "media/codecs/jpeg/JpegSegments.h"
#include "media/hdr/GainMapNamespaces.h"
#include "media/shotcard/HeifMetadata.h"

#include <functional>
#include <mutex>
#include <optional>

namespace vistrel {

namespace {

// Global, because exiv2 keeps the callback that uses it for the life of the process and the XMP
// toolkit's state is shared between threads.
std::mutex xmpToolkitMutex;

void lockXmpToolkit(void *, bool lock)
{
    if (lock)
        xmpToolkitMutex.lock();
    else
        xmpToolkitMutex.unlock();
}

// The photo whole through exiv2. False when it gives up; `unknownKind` then tells whether it
// does not read such files at all (a GIF, text), rather than finding this one damaged.
bool readWhole(const std::function<Exiv2::Image::AutoPtr()> &open, Exiv2Metadata &metadata, bool &unknownKind)
{
    try {
        Exiv2::Image::AutoPtr image = open();
        // No image, but unknownKind stays false as well, so read() still goes on to the single
        // blocks.
        if (!image.get())
            return false;
        image->readMetadata();
        metadata.exif = image->exifData();
        metadata.xmp = image->xmpData();
        metadata.iptc = image->iptcData();
        metadata.byteOrder = image->byteOrder();
        metadata.mimeType = image->mimeType();
        metadata.pixelSize = PixelSize{image->pixelWidth(), image->pixelHeight()};
        return true;
    } catch (const Exiv2::Error &error) {
        // The first code comes from opening a path, the second from opening bytes in memory; the
        // callers use both ways.
        unknownKind = error.code() == Exiv2::kerFileContainsUnknownImageType ||
                      error.code() == Exiv2::kerMemoryContainsUnknownImageType;
    } catch (...) {
    }
    // The exception may have come after some fields were filled. Without this reset, readParts()
    // would add its blocks to leftovers of the failed reading.
    metadata = {};
    return false;
}

// The metadata blocks as the photo stores them.
struct StoredBlocks {
    std::string exif; // a TIFF structure
    std::string xmp;
    std::string photoshop;
    bool xmpUnread = false;  // there is XMP this reading cannot take (compressed)
    bool exifUnread = false; // the whole file is the EXIF structure (a TIFF) that exiv2 gave up on
};

// Where the photo's bytes are, for finding its blocks.
struct BlockSource {
    std::function<PhotoContainer()> container;
    // A reference: the walk's result has to outlive this object, so both callers keep it in a
    // local declared before it.
    const std::optional<ChunkWalk> &chunks;
    std::function<JpegMetadataBlocks()> jpeg;
    std::function<std::optional<HeifHeader>()> heif;
};

StoredBlocks storedBlocks(const BlockSource &source, PhotoContainer container)
{
    StoredBlocks blocks;
    // Chunks decide before the container does, since read() passes unknown along with them. A
    // container that matches no branch leaves the blocks empty, and readParts() then adds nothing.
    if (source.chunks) {
        blocks.exif = source.chunks->exif;
        blocks.xmp = source.chunks->xmp;
        blocks.xmpUnread = source.chunks->xmpCompressed;
    } else if (container == PhotoContainer::jpeg) {
        JpegMetadataBlocks jpeg = source.jpeg();
        blocks.exif = std::move(jpeg.exif);
        blocks.xmp = std::move(jpeg.xmp);
        blocks.photoshop = std::move(jpeg.photoshop);
    } else if (container == PhotoContainer::tiffLike) {
        // A TIFF has no separate EXIF block to try again, so all that is left is to note the
        // failure.
        blocks.exifUnread = true;
    }
    return blocks;
}

// Decodes each block on its own, so that a damaged one costs only itself: its partial entries are
// cleared and the others stay.
void readParts(const StoredBlocks &blocks, Exiv2Metadata &metadata)
{
    if (!blocks.exif.empty()) {
        try {
            // A bad TIFF header shows as invalidByteOrder, other damage as an exception. The
            // handler turns the second into the first, so one check below covers both.
            metadata.byteOrder =
                Exiv2::ExifParser::decode(metadata.exif, reinterpret_cast<const Exiv2::byte *>(blocks.exif.data()),
                                          static_cast<uint32_t>(blocks.exif.size()));
        } catch (...) {
            metadata.byteOrder = Exiv2::invalidByteOrder;
        }
        if (metadata.byteOrder == Exiv2::invalidByteOrder) {
            metadata.exif.clear();
            metadata.notRead.emplace_back("the EXIF could not be read");
        }
    } else if (blocks.exifUnread) {
        metadata.notRead.emplace_back("the EXIF could not be read");
    }
    // A photo without XMP counts as read and gets no note. Compressed XMP starts as unread, and
    // only a packet that decodes below can change that.
    bool xmpRead = blocks.xmp.empty() && !blocks.xmpUnread;
    if (!blocks.xmp.empty()) {
        try {
            xmpRead = Exiv2::XmpParser::decode(metadata.xmp, blocks.xmp) == 0;
        } catch (...) {
        }
    }
    if (!xmpRead) {
        metadata.xmp.clear();
        metadata.notRead.emplace_back("the XMP could not be read");
    }
    if (!blocks.photoshop.empty()) {
        const Exiv2::byte *record = nullptr;
        uint32_t headerSize = 0, iptcSize = 0;
        const auto *data = reinterpret_cast<const Exiv2::byte *>(blocks.photoshop.data());
        // On 0, record points at the IPTC block inside the photoshop bytes, not at a copy, and
        // headerSize bytes come before the data itself. Results other than 0 and 3 count as
        // damage.
        const int found =
            Exiv2::Photoshop::locateIptcIrb(data, long(blocks.photoshop.size()), &record, &headerSize, &iptcSize);
        bool iptcRead = found == 3; // none there
        try {
            iptcRead = iptcRead ||
                       (found == 0 && Exiv2::IptcParser::decode(metadata.iptc, record + headerSize, iptcSize) == 0);
        } catch (...) {
        }
        if (!iptcRead) {
            metadata.iptc.clear();
            metadata.notRead.emplace_back("the IPTC could not be read");
        }
    }
}

// Relies on exiv2 numbering the TIFF types from unsignedByte (1) to tiffIfd (13), with its own
// types, such as those for XMP, far above. Type 0 falls below the range.
bool isTiffType(Exiv2::TypeId type) { return type >= Exiv2::unsignedByte && type <= Exiv2::tiffIfd; }

void dropEntriesOfNoType(Exiv2Metadata &metadata)
{
    int dropped = 0;
    // erase() already returns the entry after the removed one, so the iterator is advanced only
    // past entries that stay. Types 2, 0, 3 leave two entries and a count of 1.
    for (auto it = metadata.exif.begin(); it != metadata.exif.end();) {
        if (isTiffType(it->typeId())) {
            ++it;
        } else {
            it = metadata.exif.erase(it);
            ++dropped;
        }
    }
    if (dropped == 1)
        metadata.notRead.emplace_back("1 EXIF tag has no known type");
    else if (dropped > 1)
        metadata.notRead.emplace_back(std::to_string(dropped) + " EXIF tags have no known type");
}

Exiv2Metadata read(const std::function<Exiv2::Image::AutoPtr()> &open, const BlockSource &source)
{
    prepareExiv2();
    Exiv2Metadata metadata;
    // With chunks the signature is not read at all, and unknown keeps the HEIF branch below from
    // being taken.
    const PhotoContainer container = source.chunks ? PhotoContainer::unknown : source.container();
    // A HEIF file's items, as libheif (or this program's reading of plain boxes) finds them:
    // exiv2 misses the EXIF item of some writers (libheif's own among them) and reads none then,
    // and gives up on a whole file over a colour profile it does not like. Canon's CR3, built
    // the same way, is exiv2's.
    std::optional<HeifHeader> heif = container == PhotoContainer::isoMedia ? source.heif() : std::nullopt;
    if (heif) {
        // exiv2 does not open the photo on this path, so mimeType and pixelSize stay unset and
        // there is no IPTC.
        readParts({std::move(heif->exif), std::move(heif->xmp), {}, false, false}, metadata);
    } else if (bool unknownKind = false; !readWhole(open, metadata, unknownKind) && !unknownKind) {
        // Not reached for a kind exiv2 does not know: the metadata then stays empty, with nothing
        // in notRead.
        readParts(storedBlocks(source, container), metadata);
    }
    // Last, so that it covers the entries of all the ways of reading above.
    dropEntriesOfNoType(metadata);
    return metadata;
}

} // namespace

void prepareExiv2()
{
    static std::once_flag once;
    // Threads arriving during the first call wait here until the setup is done, so none uses exiv2
    // half configured.
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockXmpToolkit); // not thread-safe on first use inside readMetadata
        Exiv2::enableBMFF(true);                      // HEIC, HEIF, AVIF and CR3
        for (const auto &[uri, prefix] : gainMapNamespaces::registrations)
            Exiv2::XmpProperties::registerNs(std::string(uri), prefix);
    });
}

Exiv2Metadata readExiv2Metadata(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const std::optional<ChunkWalk> chunks = walkChunks(bytes, true);
    const std::string_view exiv2Bytes = chunks ? std::string_view(chunks->forMetadata) : bytes;
    // The finders hold references to this function's locals, which is fine only because read()
    // calls them before it returns and keeps none.
    const BlockSource source{[&] { return readPhotoSignature(bytes).container; }, chunks,
                             [&] { return jpegMetadataBlocks(readAtMemory(bytes), bytes.size()); },
                             [&] { return readHeifHeader(bytes); }};
    return read(
        [&] {
            // exiv2 reads these bytes in place, so they must stay put until readWhole() has let go
            // of the image.
            return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(exiv2Bytes.data()),
                                             static_cast<long>(exiv2Bytes.size()));
        },
        source);
}

Exiv2Metadata readExiv2MetadataFile(const std::string &localPath, const ReadAt &readAt, std::uint64_t size)
{
    const std::optional<ChunkWalk> chunks = walkChunks(readAt, size, true);
    const BlockSource source{[&] { return readPhotoSignature(readAt, size).container; }, chunks,
                             [&] { return jpegMetadataBlocks(readAt, size); },
                             [&] { return readHeifHeaderFile(localPath, readAt, size); }};
    return read(
        [&] {
            // A photo with chunks is opened from the copy of its metadata chunks, any other by its
            // path.
            if (chunks) {
                return Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(chunks->forMetadata.data()),
                                                 static_cast<long>(chunks->forMetadata.size()));
            }
            return Exiv2::ImageFactory::open(localPath);
        },
        source);
}

} // namespace vistrel
