#!/usr/bin/env bash
# Builds the release program and makes the Debian package with CPack; prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# What the package installs: the program, its manual page and completions, the icon sizes.
cmake --build "$build" --target vistrel vistrel_help_files vistrel_compressed_docs vistrel_icon_images >&2
(cd "$build" && cpack -G DEB >&2)
ls -t "$build"/vistrel_*.deb | head -n 1
