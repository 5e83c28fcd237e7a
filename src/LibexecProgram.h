#pragma once

namespace vistrel {

// `vistrel` is a small launcher. The tools' jobs (`vistrel-cli`, Qt's core, Gui and image
// libraries) and the window (`vistrel-window`, Qt Quick and QML as well) are programs of their
// own, and `vistrel metadata` (`vistrel-metadata.so`, exiv2 and no Qt) is a module, all installed
// beside it in bin/../libexec/vistrel/, so that each start loads only what it uses and --version,
// --help or a photo's metadata loads no Qt at all.

// Replaces this process with the program NAME, passing the arguments unchanged; returns only when
// it cannot be started (an exit status, after a message).
int runLibexecProgram(const char *name, char **argv);

// Opens the module NAME in this process and returns what its entry point ENTRY, an
// `int (int argc, char **argv)`, returns for these arguments; an exit status after a message when
// the module cannot be opened. The module stays open until the process ends.
int runLibexecModule(const char *name, const char *entry, int argc, char **argv);

} // namespace vistrel
