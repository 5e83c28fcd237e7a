// Preloaded into a child process (LD_PRELOAD) to count what libjpeg encodes and decodes: the rows
// handed to compressors (jpeg_write_scanlines, the rows each returns) and the decompressions
// started (jpeg_start_decompress). At exit each process appends a line "ROWS DECODES" to the file
// JPEG_CODEC_COUNTS names, so that a harness sums what a program and its children did.
//
// Built without the sanitizers: it is loaded before their runtime and must not need it.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#include <jpeglib.h>

namespace {

std::atomic<unsigned long long> rowsEncoded{0};
std::atomic<unsigned long long> decodesStarted{0};

template <typename Function> Function real(const char *name)
{
    static_assert(sizeof(Function) == sizeof(void *));
    void *symbol = ::dlsym(RTLD_NEXT, name);
    if (!symbol)
        std::abort();
    Function function;
    __builtin_memcpy(&function, &symbol, sizeof function);
    return function;
}

__attribute__((destructor)) void writeCounts()
{
    const char *path = std::getenv("JPEG_CODEC_COUNTS");
    if (!path)
        return;
    if (std::FILE *file = std::fopen(path, "a")) {
        std::fprintf(file, "%llu %llu\n", rowsEncoded.load(), decodesStarted.load());
        std::fclose(file);
    }
}

} // namespace

extern "C" JDIMENSION jpeg_write_scanlines(j_compress_ptr cinfo, JSAMPARRAY scanlines, JDIMENSION count)
{
    static const auto next = real<JDIMENSION (*)(j_compress_ptr, JSAMPARRAY, JDIMENSION)>("jpeg_write_scanlines");
    const JDIMENSION written = next(cinfo, scanlines, count);
    rowsEncoded += written;
    return written;
}

extern "C" boolean jpeg_start_decompress(j_decompress_ptr cinfo)
{
    static const auto next = real<boolean (*)(j_decompress_ptr)>("jpeg_start_decompress");
    ++decodesStarted;
    return next(cinfo);
}
