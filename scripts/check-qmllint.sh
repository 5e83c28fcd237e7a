#!/usr/bin/env bash
# Lints the project's QML as the build sees it (the all_qmllint target, which reads the generated
# qmldir and type files) and fails on any warning.
# Usage: scripts/check-qmllint.sh BUILD_DIR [TARGET], TARGET one module's <target>_qmllint.
set -uo pipefail
build=${1:?usage: check-qmllint.sh BUILD_DIR [TARGET]}
target=${2:-all_qmllint}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# -k 0: lint every module, not only up to the first that fails.
cmake --build "$build" --target "$target" -- -k 0 >"$log" 2>&1
status=$?
warnings=$(grep -c '^Warning:' "$log")
if [ "$status" -ne 0 ] || [ "$warnings" -gt 0 ]; then
  grep -v '^\[[0-9]*/[0-9]*\]' "$log" >&2
  echo "qmllint: $warnings warning(s), exit status $status" >&2
  exit 1
fi
echo "qmllint: no warnings"
