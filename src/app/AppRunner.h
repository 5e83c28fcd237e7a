#pragma once

namespace vistrel::app {

// Builds the application object graph (composeApp) and runs the window until it closes.
int runApp(int argc, char **argv);

} // namespace vistrel::app
