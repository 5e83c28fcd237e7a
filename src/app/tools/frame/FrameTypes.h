#pragma once

#include "app/tools/export/ToolExport.h"

#include <QtQml/qqml.h>

namespace vistrel {

// The export flow as QML sees it: every tool's view model shows its own as `export`.
struct ToolExportForeign {
    Q_GADGET
    QML_FOREIGN(vistrel::ToolExport)
    QML_NAMED_ELEMENT(ToolExport)
    QML_UNCREATABLE("Each tool's view model holds one, as `export`")
};

} // namespace vistrel
