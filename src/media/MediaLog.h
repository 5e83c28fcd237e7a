#pragma once

#include <QLoggingCategory>

namespace vistrel {

// The media layer's developer log (failed exports and photo-library saves): one category for the
// whole layer, declared here only; QT_LOGGING_RULES="vistrel.media.warning=false" silences it.
inline const QLoggingCategory &mediaLog()
{
    static const QLoggingCategory category("vistrel.media");
    return category;
}

} // namespace vistrel
