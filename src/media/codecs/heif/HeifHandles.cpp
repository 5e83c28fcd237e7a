/*
 * Opens a file from memory and returns the context together with the bytes it reads and the
 * outcome, so a caller must check the error before using the context.
 */
#include "media/codecs/heif/HeifHandles.h"

#include "media/codecs/heif/HeifToneMapReferences.h"

namespace vistrel {

HeifFile readHeifFile(std::string_view bytes)
{
    HeifFile file;
    file.context.reset(heif_context_alloc());
    if (!file.context) {
        file.error = {heif_error_Memory_allocation_error, heif_suberror_Unspecified, "out of memory"};
        return file;
    }
    if (std::optional<std::string> readable = heifWithoutToneMapReferences(bytes)) {
        // Kept on the heap so that moving the HeifFile does not move the characters the view and
        // libheif point to.
        file.rewritten = std::make_unique<std::string>(std::move(*readable));
        bytes = *file.rewritten;
    }
    file.bytes = bytes;
    file.error = heif_context_read_from_memory_without_copy(file.context.get(), bytes.data(), bytes.size(), nullptr);
    return file;
}

} // namespace vistrel
