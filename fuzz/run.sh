#!/usr/bin/env bash
# Fuzzes every target (fuzz/Targets.cmake) for SECONDS each (default 600), one after the other,
# one process at a time under nice, in a clang build of its own (build/fuzz, made when missing).
# Each target starts from its seed corpus and its regressions and grows a working corpus in
# build/fuzz/corpus/NAME. Inputs that crash, leak, run out of memory or time are kept in
# fuzz/regressions/NAME/, which ./test replays; a summary of each run goes to build/fuzz/runs.log.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# VISTREL_FUZZ_BUILD=0 runs the executables as they are, without the build step.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
shift || true
build="$root/build/fuzz"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=(decode_jpeg decode_heif decode_qt metadata settings options region_jpeg)
fi

if ! command -v clang++ >/dev/null; then
  "$root/scripts/setup.sh" # clang and libFuzzer's runtime are in scripts/packages.txt
fi
if [ "${VISTREL_FUZZ_BUILD:-1}" != 0 ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DVISTREL_FUZZ=ON -DVISTREL_TESTS=OFF -DVISTREL_PCH=OFF >/dev/null
  fi
  nice -n 10 cmake --build "$build" --target "${targets[@]/#/fuzz_}"
fi

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$target"
  if [ ! -d "$seeds" ]; then
    echo "fuzz/run.sh: no seed corpus for $target in $seeds (fuzz/make-corpus.sh makes them)" >&2
    exit 1
  fi
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  regressions="$root/fuzz/regressions/$target"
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
    name=$(basename "$artifact")
    if [ ! -f "$regressions/$name" ]; then
      cp "$artifact" "$regressions/$name"
      found=$((found + 1))
    fi
  done
  executions=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  summary="$(date -u +%FT%TZ) $target ${seconds}s executions=${executions:-?} new-regressions=$found exit=$status"
  echo "$summary" | tee -a "$build/runs.log" >&2
done
