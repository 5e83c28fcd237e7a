#pragma once

#include "services/share/ShareServices.h"

#include <QtQml/qqml.h>

namespace vistrel {

// The share services as QML sees them: handed to the share sheets' models, never made in QML.
struct ShareServicesForeign {
    Q_GADGET
    QML_FOREIGN(vistrel::ShareServices)
    QML_NAMED_ELEMENT(ShareServices)
    QML_UNCREATABLE("Built by the app's composition; reach it as AppServices.share")
};

} // namespace vistrel
