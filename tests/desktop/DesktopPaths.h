#pragma once

// Where the build put the programs the desktop tests start. Written by the build into a source of
// its own (tests/desktop/CMakeLists.txt), so that no other test object holds a path of this
// checkout.
namespace vistrel::test {

extern const char *const vistrelProgram;
extern const char *const windowProgram;
extern const char *const dropTargetProgram;
extern const char *const portalStandInProgram;
extern const char *const sourceFolder;
extern const char *const packagesList;
// The address Write a Review opens, as the build was configured.
extern const char *const reviewPage;

} // namespace vistrel::test
