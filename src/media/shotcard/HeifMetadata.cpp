/*
 * Reads the upright size, EXIF and XMP of a HEIF file's primary image. Both entry points first
 * check the start of the file, then call readHeader(), which takes the answer from the boxes when
 * readHeifBoxes() can give one and opens a libheif context only otherwise. The entry points differ
 * in how they feed that context; both can give it bytes with the tone-map references taken out,
 * when libheif would refuse the file over them.
 */
#include "media/shotcard/HeifMetadata.h"

#include "media/codecs/heif/HeifBoxes.h"
#include "media/codecs/heif/HeifLibrary.h"
#include "media/codecs/heif/HeifToneMapReferences.h"

#include <algorithm>
#include <functional>

namespace vistrel {

namespace {

// 64 x 1,048,576 = 67,108,864 bytes. A block that claims this much or more is treated as absent,
// which bounds what a size in the file can make us allocate.
constexpr std::size_t largestBlock = 64u << 20;

// The bytes of the first metadata block of that type (and content type, for "mime") of the image.
std::string metadataBlock(heif_image_handle *handle, const char *type, const char *contentType = nullptr)
{
    heif_item_id ids[16] = {};
    const int count = heif_image_handle_get_list_of_metadata_block_IDs(handle, type, ids, 16);
    // libheif fills at most the 16 ids there is room for, and the loop is held to the same number.
    for (int i = 0; i < std::min(count, 16); ++i) {
        if (contentType) {
            const char *found = heif_image_handle_get_metadata_content_type(handle, ids[i]);
            if (!found || std::string_view(found) != contentType)
                continue;
        }
        const size_t size = heif_image_handle_get_metadata_size(handle, ids[i]);
        // The first matching block decides: when it is empty, too large or unreadable, later ones
        // are not tried.
        if (size == 0 || size >= largestBlock)
            return {};
        std::string block(size, '\0');
        return heif_image_handle_get_metadata(handle, ids[i], block.data()).code == heif_error_Ok ? block
                                                                                                  : std::string();
    }
    return {};
}

std::optional<HeifHeader> readWithLibheif(const std::function<heif_error(heif_context *)> &read)
{
    heif_context *context = heif_context_alloc();
    if (!context)
        return std::nullopt;
    std::optional<HeifHeader> header;
    heif_image_handle *handle = nullptr;
    if (read(context).code == heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
        // From here on a header is returned even if size, EXIF and XMP all turn out missing;
        // nullopt means that libheif could not open the file or its primary image.
        header.emplace();
        const PixelSize upright{heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
        if (!upright.isEmpty())
            header->uprightSize = upright;
        header->exif = heifExifItemTiff(metadataBlock(handle, "Exif"));
        header->xmp = metadataBlock(handle, "mime", "application/rdf+xml");
        heif_image_handle_release(handle);
    }
    heif_context_free(context);
    return header;
}

std::optional<HeifHeader> readHeader(const ReadAt &readAt, std::uint64_t size,
                                     const std::function<heif_error(heif_context *)> &read)
{
    if (const auto boxes = readHeifBoxes(readAt, size))
        return HeifHeader{boxes->uprightSize, heifExifItemTiff(boxes->exifItem), boxes->xmpItem};
    return readWithLibheif(read);
}

// Only a clear no is turned away. A brand libheif is unsure of or does not support passes, and the
// reading that follows decides.
bool mayBeHeif(std::string_view start)
{
    return heif_check_filetype(reinterpret_cast<const uint8_t *>(start.data()),
                               int(std::min<std::size_t>(start.size(), 64))) != heif_filetype_no;
}

} // namespace

std::optional<HeifHeader> readHeifHeader(std::string_view bytes)
{
    if (!mayBeHeif(bytes))
        return std::nullopt;
    // Empty when there is nothing to take out. Otherwise this copy must live until readHeader()
    // returns, as libheif reads it in place.
    const std::optional<std::string> readable = heifWithoutToneMapReferences(bytes);
    const std::string_view file = readable ? std::string_view(*readable) : bytes;
    return readHeader(readAtMemory(bytes), bytes.size(), [&](heif_context *context) {
        return heif_context_read_from_memory_without_copy(context, file.data(), file.size(), nullptr);
    });
}

std::optional<HeifHeader> readHeifHeaderFile(const std::string &localPath, const ReadAt &read, std::uint64_t size)
{
    if (!mayBeHeif(read(0, 64)))
        return std::nullopt;
    // Declared outside the lambda because the context goes on reading from it after the lambda has
    // returned, until readWithLibheif() frees it.
    std::string whole;
    return readHeader(read, size, [&](heif_context *context) {
        const heif_error error = heif_context_read_from_file(context, localPath.c_str(), nullptr);
        if (error.code == heif_error_Ok)
            return error;
        // Refused, perhaps for the references of an iOS 18 tone-map item: read again from the bytes
        // with those taken out.
        whole = read(0, size);
        // A short read cannot be repaired, so the first refusal stands.
        if (whole.size() != size)
            return error;
        std::optional<std::string> readable = heifWithoutToneMapReferences(whole);
        if (!readable)
            return error;
        whole = std::move(*readable);
        return heif_context_read_from_memory_without_copy(context, whole.data(), whole.size(), nullptr);
    });
}

} // namespace vistrel
