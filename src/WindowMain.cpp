#include "app/AppRunner.h"

// The window program, started by `vistrel` when the arguments ask for the window.
int main(int argc, char **argv) { return vistrel::app::runApp(argc, argv); }
