/*
 * Turns off libtiff's process-wide warning and error handlers unless VERBOSE is set.
 */
#include "cli/TiffMessages.h"

#include <tiffio.h>

namespace vistrel::cli {

void quietTiffMessages(bool verbose)
{
    if (!verbose) {
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
    }
}

} // namespace vistrel::cli
