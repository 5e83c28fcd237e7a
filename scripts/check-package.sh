#!/usr/bin/env bash
# Builds the Debian package from a release build, runs lintian on it, checks that apt can resolve
# its dependencies, and runs the packaged program from a scratch root.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=$("$root/scripts/make-package.sh")
echo "check-package: $deb"

# Errors fail; the remaining warnings and notes are listed for the reader.
lintian --fail-on error --info --display-level ">=warning" "$deb"

# Every dependency is one a Debian 12 machine can install.
apt-get install --simulate --no-install-recommends "$deb" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
cd "$scratch"
"$scratch/usr/bin/vistrel" --version
cp "$root/resources/pictures/grid.jpg" photo.jpg
"$scratch/usr/bin/vistrel" metadata photo.jpg
desktop-file-validate "$scratch/usr/share/applications/com.dorwick.vistrel.desktop"
echo "check-package: the packaged program runs"
