#pragma once

namespace vistrel::cli {

// Keeps the libraries' own messages (Qt's image readers, the desktop session)
// off standard error, where the command line prints only its own lines; --verbose lets them through.
void installMessageFilter(bool verbose);

} // namespace vistrel::cli
