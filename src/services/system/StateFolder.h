#pragma once

#include <QString>

namespace vistrel {

// "vistrel" in the XDG state folder ($XDG_STATE_HOME, else ~/.local/state): the analytics queue
// and the local analytics and crash-report logs. Not created here.
QString stateFolder();

} // namespace vistrel
