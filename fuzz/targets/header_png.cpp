// Fuzzing target: the readers of a photo's header, seeded with PNG files.
#include "HeaderTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vistrel::fuzz::readHeadersBothWays(vistrel::fuzz::inputBytes(data, size));
    return 0;
}
