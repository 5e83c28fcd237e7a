#!/usr/bin/env bash
# Builds the release program and makes the Debian package with CPack; prints the package's path.
# The package's build (build/package) compiles every source on its own, without the batches and
# the precompiled headers of the other builds: a source that does not include what it uses, or two
# file-local helpers that share a name, fail here rather than later in someone else's batch.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2
build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVISTREL_UNITY=OFF -DVISTREL_PCH=OFF \
  -DVISTREL_TESTS=OFF >/dev/null
# The program, with its manual page, completions and icon sizes (what the package installs).
cmake --build "$build" --target vistrel >&2
(cd "$build" && cpack -G DEB >&2)
ls -t "$build"/vistrel_*.deb | head -n 1
