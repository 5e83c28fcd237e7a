#!/usr/bin/env bash
# Builds the release program (scripts/build-package-tree.sh) and makes the Debian package with CPack;
# prints the package's path.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2
"$root/scripts/build-package-tree.sh"
build="$root/build/package"
(cd "$build" && cpack -G DEB >&2)
ls -t "$build"/vistrel_*.deb | head -n 1
