#!/usr/bin/env bash
# Configures and builds the release program in build/package, the build the Debian package is made
# from. It compiles every source on its own, without the batches and the precompiled headers of the
# other builds: a source that does not include what it uses, or two file-local helpers that share a
# name, fail here rather than later in someone else's batch. clang-tidy reads its compile commands.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVISTREL_UNITY=OFF -DVISTREL_PCH=OFF \
  -DVISTREL_TESTS=OFF >/dev/null
# The program, with its manual page, completions and icon sizes (what the package installs).
cmake --build "$build" --target vistrel >&2
