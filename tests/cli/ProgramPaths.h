#pragma once

// Where the build put the programs and files the command-line tests start or read. Written by the
// build into a source of its own (tests/cli/CMakeLists.txt), so that no other test object holds a
// path of this checkout and a second clone reuses them all from the compiler cache.
namespace vistrel::test {

extern const char *const vistrelProgram;
extern const char *const killAtCallLibrary;
extern const char *const countJpegCodecsLibrary;
extern const char *const killChildProgram;
extern const char *const featureBoardWriterProgram;
extern const char *const sourceFolder;

} // namespace vistrel::test
