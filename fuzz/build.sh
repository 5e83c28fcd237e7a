#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/Targets.cmake) with clang in a build of their own, build/fuzz
# (configured when missing), under nice. ./test runs it whenever clang is installed, so that a
# target that no longer compiles or links fails the tests; fuzz/run.sh runs it before fuzzing.
#
#   fuzz/build.sh [TARGET...]   (default: every target)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/fuzz"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVISTREL_FUZZ=ON -DVISTREL_TESTS=OFF -DVISTREL_PCH=OFF >/dev/null
fi
if [ $# -gt 0 ]; then
  nice -n 10 cmake --build "$build" --target "${@/#/fuzz_}"
else
  nice -n 10 cmake --build "$build" --target fuzz_targets
fi
