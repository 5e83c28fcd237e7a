/*
 * Ranks exit statuses by severity, not by number, so 1 and 3 give 1; unlisted values rank with
 * done.
 */
#include "cli/ExitStatus.h"

namespace vistrel::cli {

int worseStatus(int a, int b)
{
    const auto rank = [](int status) {
        switch (status) {
        case exitUsage: return 3;
        case exitExportFailed: return 2;
        case exitUnreadablePhoto: return 1;
        default: return 0;
        }
    };
    return rank(a) >= rank(b) ? a : b;
}

} // namespace vistrel::cli
