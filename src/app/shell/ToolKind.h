#pragma once

#include "core/tools/Tool.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vistrel {
namespace ToolKind {
Q_NAMESPACE
QML_NAMED_ELEMENT(Tool)

// The four tools as QML names them (Tool.Grid), with the values of the core's Tool.
enum Value { Panorama, Grid, Square, ShotCard };
Q_ENUM_NS(Value)

static_assert(Panorama == int(Tool::panorama) && Grid == int(Tool::grid) && Square == int(Tool::square) &&
              ShotCard == int(Tool::shotCard));

} // namespace ToolKind
} // namespace vistrel
