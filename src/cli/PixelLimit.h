#pragma once

#include <QString>

namespace vistrel::cli {

// The usage error for a VISTREL_PIXEL_LIMIT that is set but is not a positive whole number; empty
// when it is unset or valid.
QString pixelLimitUsageError();

// A decoder's reason in plain words, naming the limit and the variable that changes it when the
// photo is over the pixel limit, and without the system's capital ("permission denied").
QString plainReadError(const QString &reason);

} // namespace vistrel::cli
