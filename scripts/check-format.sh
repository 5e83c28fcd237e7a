#!/usr/bin/env bash
# Fails, listing the differences, when clang-format would change a C++ file of the tree (the files git
# knows, formatted with the repo's .clang-format). Run by ./test before it builds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find src tests bench resources \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
[ ${#files[@]} -gt 0 ] || exit 0
# Two batches at a time; --Werror turns every would-be change into an error and a non-zero exit.
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P 2 clang-format --dry-run --Werror; then
  echo "clang-format would change the files above: run clang-format -i on them." >&2
  exit 1
fi
