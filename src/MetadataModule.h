#pragma once

// `vistrel metadata` is a module the launcher opens in its own process (LibexecProgram.h): the
// photos' headers need exiv2 only (no Qt, whose libraries take longer to load than a header takes
// to read), and a second program start costs about as much as reading a photo's header. The module's one entry point,
// by this name, is an `int (int argc, char **argv)` that runs the command with the launcher's arguments and returns its
// exit status.
#define VISTREL_METADATA_ENTRY "vistrel_metadata_main"
