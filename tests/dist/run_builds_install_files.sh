#!/usr/bin/env bash
# `./run` builds the target vistrel and nothing else; `cmake --install` right after it must find
# every file the build makes for it. Each file of the install script that a build step makes must
# be named by one of the commands that building vistrel runs.
#   run_builds_install_files.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
commands=$(ninja -C "$build" -t commands vistrel)
mapfile -t installed < <(grep -ohE "\"$build/[^\"]+\"" "$build"/dist/cmake_install.cmake | tr -d '"' | sort -u)
[ ${#installed[@]} -gt 0 ] || { echo "no built files in $build/dist/cmake_install.cmake" >&2; exit 1; }
missing=0
for file in "${installed[@]}"; do
  file=${file%/}
  relative=${file#"$build"/}
  query=$relative
  [ "$relative" = dist/icons ] && query=dist/icons/512x512/apps/com.dorwick.vistrel.png # the rendered sizes
  # Made by configure, not by a build step: there from the start.
  ninja -C "$build" -t query "$query" 2>/dev/null | grep -q '^  input:' || continue
  if ! grep -qF -e "$file" -e " $relative" <<<"$commands"; then
    echo "building vistrel does not make $relative, which cmake --install puts in place" >&2
    missing=1
  fi
done
exit $missing
