#!/usr/bin/env bash
# Fuzzes every target (fuzz/Targets.cmake) for SECONDS each (default 600), one after the other,
# one process at a time under nice, in a clang build of its own (build/fuzz, built by
# fuzz/build.sh). Each target starts from its seed corpus and its regressions and grows a working
# corpus in build/fuzz/corpus/NAME. Inputs that crash, leak, run out of memory or time are kept in
# fuzz/regressions/NAME/, which ./test replays; a summary of each run goes to build/fuzz/runs.log.
# With --check (what .ci/run uses) it then fails when any target found such an input, and prints
# each input and the report of what it did.
#
#   fuzz/run.sh [--check] [SECONDS] [TARGET...]
#
# VISTREL_FUZZ_BUILD=0 runs the executables as they are, without the build step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
seconds=${1:-600}
shift || true
build="$root/build/fuzz"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(sed -nE 's/^set\(VISTREL_FUZZ_TARGETS (.*)\)$/\1/p' "$root/fuzz/Targets.cmake" | tr ' ' '\n')
fi

if ! command -v clang++ >/dev/null; then
  "$root/scripts/setup.sh" # clang and libFuzzer's runtime are in scripts/packages.txt
fi
if [ "${VISTREL_FUZZ_BUILD:-1}" != 0 ]; then
  "$root/fuzz/build.sh" "${targets[@]}"
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
found_any=0
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$target"
  if [ ! -d "$seeds" ]; then
    echo "fuzz/run.sh: no seed corpus for $target in $seeds (fuzz/make-corpus.sh makes them)" >&2
    exit 1
  fi
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  regressions="$root/fuzz/regressions/$target"
  rm -rf "$artifacts"
  mkdir -p "$work" "$artifacts" "$regressions"
  log="$build/logs/$target-$(date -u +%Y%m%dT%H%M%S).log"
  mkdir -p "$(dirname "$log")"
  echo "fuzz/run.sh: $target for ${seconds}s, log in $log" >&2
  # fork mode with one job: the fuzzing goes on after a crash, each crash kept as an artifact.
  status=0
  nice -n 15 "$build/bin/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 \
    -artifact_prefix="$artifacts/" "$work" "$seeds" "$regressions" >"$log" 2>&1 || status=$?
  found=0
  for artifact in "$artifacts"/*; do
    [ -f "$artifact" ] || continue
    found=$((found + 1))
    name=$(basename "$artifact")
    [ -f "$regressions/$name" ] || cp "$artifact" "$regressions/$name"
    if [ "$check" = 1 ]; then
      echo "fuzz/run.sh: $target: $name (kept as fuzz/regressions/$target/$name):" >&2
      od -A x -t x1z -v "$artifact" | head -n 64 >&2
      # What it does, run alone: the sanitizers' or libFuzzer's report with its stack.
      nice -n 15 "$build/bin/fuzz_$target" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "$artifact" 2>&1 |
        grep -vE '^(INFO|Running|Executed|MS:|base unit)' | head -n 60 >&2 || true
    fi
  done
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  summary="$(date -u +%FT%TZ) $target ${seconds}s executions=${executions:-?} found=$found exit=$status"
  echo "$summary" | tee -a "$build/runs.log" >&2
  [ "$found" -eq 0 ] || found_any=1
done
if [ "$check" = 1 ] && [ "$found_any" = 1 ]; then
  echo "fuzz/run.sh: the fuzzers found inputs that crash, leak, time out or run out of memory (above)" >&2
  exit 1
fi
