// Fuzzing target: the decode entry, seeded with JPEG files (libjpeg-turbo).
#include "DecodeTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vistrel::fuzz::decodeBothWays(vistrel::fuzz::inputBytes(data, size));
    return 0;
}
