#pragma once

#include <QString>

namespace vistrel::cli {

// A decoder's reason in plain words, naming the limit and the variable that changes it when the
// photo is over the pixel limit, and without the system's capital ("permission denied").
QString plainReadError(const QString &reason);

} // namespace vistrel::cli
