#pragma once

#include <QLoggingCategory>

namespace vistrel {

// The app's developer log (screens, view models and their resources): one category for the
// whole layer, declared here only; QT_LOGGING_RULES="vistrel.app.warning=false" silences it.
inline const QLoggingCategory &appLog()
{
    static const QLoggingCategory category("vistrel.app");
    return category;
}

} // namespace vistrel
