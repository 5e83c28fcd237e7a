#pragma once

namespace vistrel::cli {

// Exit statuses of the command line.
enum ExitStatus { exitDone = 0, exitExportFailed = 1, exitUsage = 2, exitUnreadablePhoto = 3 };

// The worse of two exit statuses: usage (2), then a failed export (1), then an unreadable photo (3), then done.
int worseStatus(int a, int b);

} // namespace vistrel::cli
