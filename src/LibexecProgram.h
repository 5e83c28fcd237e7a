#pragma once

namespace vistrel {

// `vistrel` is a small launcher. `vistrel metadata` (`vistrel-metadata`, Qt Core and exiv2), the
// tools' jobs (`vistrel-cli`, Qt's core, Gui and image libraries) and the window (`vistrel-window`,
// Qt Quick and QML as well) are programs of their own,
// installed beside it in bin/../libexec/vistrel/, so that each start loads only what it uses and
// --version or --help loads no Qt at all. Replaces this process with the program NAME, passing the
// arguments unchanged; returns only when it cannot be started (an exit status, after a message).
int runLibexecProgram(const char *name, char **argv);

} // namespace vistrel
