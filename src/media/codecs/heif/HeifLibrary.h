#pragma once

// libheif is opened the first time a HEIF file is read, not when the program starts: printing the
// help or reading a JPEG then loads neither it nor its codecs (four video decoders and encoders).
// Include this header instead of <libheif/heif.h>. The libheif functions this program uses are
// then called through heif::call, which finds them in the library when it is first needed; when
// libheif cannot be loaded they fail with heif_error_Unsupported_feature (or return null or 0).
// A libheif function not listed at the end fails to link, since the program does not link libheif.

#include <libheif/heif.h>

#include <type_traits>

namespace vistrel::heif {

// The function NAME of libheif, or null when the library or the function cannot be found.
void *function(const char *name);

template <typename Result> Result unavailable()
{
    if constexpr (std::is_same_v<Result, heif_error>)
        return {heif_error_Unsupported_feature, heif_suberror_Unspecified, "libheif cannot be loaded"};
    else if constexpr (!std::is_void_v<Result>)
        return Result{};
}

template <typename Function, typename... Args> auto call(const char *name, Args... args)
{
    using Result = std::invoke_result_t<Function *, Args...>;
    auto *found = reinterpret_cast<Function *>(function(name));
    if (!found)
        return unavailable<Result>();
    return found(args...);
}

// heif_check_filetype, answering "no" without loading libheif when the bytes cannot be an ISO media
// file (no "ftyp" box first), as libheif itself would: a JPEG is told apart in a few instructions.
heif_filetype_result checkFiletype(const uint8_t *data, int length);

} // namespace vistrel::heif

#define VISTREL_HEIF_CALL(name, ...) ::vistrel::heif::call<decltype(::name)>(#name __VA_OPT__(, ) __VA_ARGS__)

#define heif_check_filetype(...) ::vistrel::heif::checkFiletype(__VA_ARGS__)
#define heif_context_alloc(...) VISTREL_HEIF_CALL(heif_context_alloc, __VA_ARGS__)
#define heif_context_free(...) VISTREL_HEIF_CALL(heif_context_free, __VA_ARGS__)
#define heif_context_read_from_file(...) VISTREL_HEIF_CALL(heif_context_read_from_file, __VA_ARGS__)
#define heif_context_read_from_memory_without_copy(...)                                                                \
    VISTREL_HEIF_CALL(heif_context_read_from_memory_without_copy, __VA_ARGS__)
#define heif_context_get_primary_image_handle(...) VISTREL_HEIF_CALL(heif_context_get_primary_image_handle, __VA_ARGS__)
#define heif_image_handle_release(...) VISTREL_HEIF_CALL(heif_image_handle_release, __VA_ARGS__)
#define heif_image_handle_get_width(...) VISTREL_HEIF_CALL(heif_image_handle_get_width, __VA_ARGS__)
#define heif_image_handle_get_height(...) VISTREL_HEIF_CALL(heif_image_handle_get_height, __VA_ARGS__)
#define heif_image_handle_has_alpha_channel(...) VISTREL_HEIF_CALL(heif_image_handle_has_alpha_channel, __VA_ARGS__)
#define heif_image_handle_get_color_profile_type(...)                                                                  \
    VISTREL_HEIF_CALL(heif_image_handle_get_color_profile_type, __VA_ARGS__)
#define heif_image_handle_get_raw_color_profile_size(...)                                                              \
    VISTREL_HEIF_CALL(heif_image_handle_get_raw_color_profile_size, __VA_ARGS__)
#define heif_image_handle_get_raw_color_profile(...)                                                                   \
    VISTREL_HEIF_CALL(heif_image_handle_get_raw_color_profile, __VA_ARGS__)
#define heif_image_handle_get_nclx_color_profile(...)                                                                  \
    VISTREL_HEIF_CALL(heif_image_handle_get_nclx_color_profile, __VA_ARGS__)
#define heif_nclx_color_profile_free(...) VISTREL_HEIF_CALL(heif_nclx_color_profile_free, __VA_ARGS__)
#define heif_image_handle_get_metadata_size(...) VISTREL_HEIF_CALL(heif_image_handle_get_metadata_size, __VA_ARGS__)
#define heif_image_handle_get_metadata(...) VISTREL_HEIF_CALL(heif_image_handle_get_metadata, __VA_ARGS__)
#define heif_image_handle_get_metadata_content_type(...)                                                               \
    VISTREL_HEIF_CALL(heif_image_handle_get_metadata_content_type, __VA_ARGS__)
#define heif_decode_image(...) VISTREL_HEIF_CALL(heif_decode_image, __VA_ARGS__)
#define heif_image_release(...) VISTREL_HEIF_CALL(heif_image_release, __VA_ARGS__)
#define heif_image_get_width(...) VISTREL_HEIF_CALL(heif_image_get_width, __VA_ARGS__)
#define heif_image_get_height(...) VISTREL_HEIF_CALL(heif_image_get_height, __VA_ARGS__)
#define heif_image_get_plane_readonly(...) VISTREL_HEIF_CALL(heif_image_get_plane_readonly, __VA_ARGS__)
#define heif_image_handle_get_list_of_metadata_block_IDs(...)                                                          \
    VISTREL_HEIF_CALL(heif_image_handle_get_list_of_metadata_block_IDs, __VA_ARGS__)
#define heif_context_get_image_handle(...) VISTREL_HEIF_CALL(heif_context_get_image_handle, __VA_ARGS__)
#define heif_image_handle_get_list_of_auxiliary_image_IDs(...)                                                         \
    VISTREL_HEIF_CALL(heif_image_handle_get_list_of_auxiliary_image_IDs, __VA_ARGS__)
#define heif_image_handle_get_number_of_auxiliary_images(...)                                                          \
    VISTREL_HEIF_CALL(heif_image_handle_get_number_of_auxiliary_images, __VA_ARGS__)
#define heif_image_handle_get_auxiliary_image_handle(...)                                                              \
    VISTREL_HEIF_CALL(heif_image_handle_get_auxiliary_image_handle, __VA_ARGS__)
#define heif_decoding_options_alloc(...) VISTREL_HEIF_CALL(heif_decoding_options_alloc, __VA_ARGS__)
#define heif_decoding_options_free(...) VISTREL_HEIF_CALL(heif_decoding_options_free, __VA_ARGS__)
#define heif_image_get_bits_per_pixel_range(...) VISTREL_HEIF_CALL(heif_image_get_bits_per_pixel_range, __VA_ARGS__)
#define heif_image_handle_get_luma_bits_per_pixel(...)                                                                 \
    VISTREL_HEIF_CALL(heif_image_handle_get_luma_bits_per_pixel, __VA_ARGS__)
#define heif_context_set_max_decoding_threads(...) VISTREL_HEIF_CALL(heif_context_set_max_decoding_threads, __VA_ARGS__)
