// Fuzzing target: the decode entry, seeded with PNG, WebP, TIFF, BMP and GIF files (Qt's readers).
#include "DecodeTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vistrel::fuzz::decodeBothWays(vistrel::fuzz::inputBytes(data, size));
    return 0;
}
