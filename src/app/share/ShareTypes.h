#pragma once

#include "services/share/NativeShareSheet.h"
#include "services/share/PhoneShare.h"

#include <QtQml/qqml.h>

namespace vistrel {

// The share services as QML sees them; each ShareSheet makes its own.
struct NativeShareSheetForeign {
    Q_GADGET
    QML_FOREIGN(vistrel::NativeShareSheet)
    QML_NAMED_ELEMENT(NativeShareSheet)
};

struct PhoneShareForeign {
    Q_GADGET
    QML_FOREIGN(vistrel::PhoneShare)
    QML_NAMED_ELEMENT(PhoneShare)
};

} // namespace vistrel
