#pragma once

#include "media/codecs/heif/HeifLibrary.h"

#include <memory>
#include <string>
#include <string_view>

namespace vistrel {

// libheif's objects, each freed by its own function when its owner goes.
struct HeifContextDeleter {
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter {
    void operator()(heif_image *image) const { heif_image_release(image); }
};
struct HeifNclxDeleter {
    void operator()(heif_color_profile_nclx *nclx) const { heif_nclx_color_profile_free(nclx); }
};
struct HeifDecodingOptionsDeleter {
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};
using HeifContextPtr = std::unique_ptr<heif_context, HeifContextDeleter>;
using HeifHandlePtr = std::unique_ptr<heif_image_handle, HeifHandleDeleter>;
using HeifImagePtr = std::unique_ptr<heif_image, HeifImageDeleter>;

// A file read by libheif from memory, a photo of iOS 18 or later with its tone-map item taken out
// of the references libheif refuses (HeifToneMapReferences.h). libheif reads from the bytes (the
// caller's, or the rewritten ones kept here) for as long as the context lives.
struct HeifFile {
    std::unique_ptr<std::string> rewritten;
    std::string_view bytes; // what libheif reads: the caller's bytes or the rewritten ones
    HeifContextPtr context;
    heif_error error{heif_error_Ok, heif_suberror_Unspecified, ""};
};
HeifFile readHeifFile(std::string_view bytes);

} // namespace vistrel
