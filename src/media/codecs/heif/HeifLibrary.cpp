#include "media/codecs/heif/HeifLibrary.h"

#include <cstring>
#include <dlfcn.h>
#include <mutex>

namespace vistrel::heif {

namespace {

// The soname of the headers' major version: another major version may differ in its functions.
static_assert(LIBHEIF_NUMERIC_VERSION >> 24 == 1, "libheif.so.1 is opened below");

void *library()
{
    static void *handle = nullptr;
    static std::once_flag opened;
    std::call_once(opened, [] { handle = dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL); });
    return handle;
}

} // namespace

void *function(const char *name)
{
    void *handle = library();
    return handle ? dlsym(handle, name) : nullptr;
}

heif_filetype_result checkFiletype(const uint8_t *data, int length)
{
    if (length >= 8 && std::memcmp(data + 4, "ftyp", 4) != 0)
        return heif_filetype_no;
    return call<decltype(::heif_check_filetype)>("heif_check_filetype", data, length);
}

} // namespace vistrel::heif
