#!/usr/bin/env bash
# A Q_OBJECT added to a header of a target whose moc was turned off (cmake/NeedlessAutomoc.cmake)
# builds and links at the next build, with no cmake run by hand in between.
#   automoc_follows_the_sources.sh CMAKE_DIR SCRATCH
set -euo pipefail
cmake_dir=$1
scratch=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$here/automoc" "$scratch/source"
cmake -S "$scratch/source" -B "$scratch/build" -G Ninja -DVISTREL_CMAKE_DIR="$cmake_dir" >/dev/null
cmake --build "$scratch/build" >/dev/null
if grep -q counter_autogen "$scratch/build/build.ninja"; then
  echo "moc was not turned off for a library that needs none: the case tests nothing" >&2
  exit 1
fi
sed -i 's/^public:$/    Q_OBJECT\npublic:/' "$scratch/source/Counter.h"
grep -q Q_OBJECT "$scratch/source/Counter.h"
# The build alone, as an editor or ninja runs it.
if ! cmake --build "$scratch/build" >"$scratch/second.log" 2>&1; then
  echo "the build after adding Q_OBJECT failed:" >&2
  tail -n 20 "$scratch/second.log" >&2
  exit 1
fi
echo "automoc follows the sources"
