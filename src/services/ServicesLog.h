#pragma once

#include <QLoggingCategory>

namespace vistrel {

// The platform services' developer log (the analytics queue and its upload): one category for the
// whole layer, declared here only; QT_LOGGING_RULES="vistrel.services.warning=false" silences it.
inline const QLoggingCategory &servicesLog()
{
    static const QLoggingCategory category("vistrel.services");
    return category;
}

} // namespace vistrel
