#!/usr/bin/env bash
# Hands each hostile file (bench/hostile_files.cpp) to `vistrel grid` and to `vistrel metadata`
# and prints, per file and command, the exit status, the peak memory (GNU time's %M, the largest
# resident set), the time and the first line the command printed on stderr. Every refusal must
# stay under 1 GiB and 10 s, and every metadata read under 10 s: a run that breaks either is
# marked, and the script exits 1. The files are sparse: gigabytes of size, no
# disk. VISTREL_BUILD=DIR uses the vistrel of another build folder (default build/release).
#
#   bench/hostile-files.sh [DIR]   (default DIR /tmp/vistrel-bench/hostile)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-/tmp/vistrel-bench/hostile}
build=${VISTREL_BUILD:-$root/build/release}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVISTREL_TESTS=OFF >/dev/null
fi
nice -n 10 cmake --build "$build" --target vistrel vistrel_bench_hostile_files >/dev/null
rm -rf "$dir"
mkdir -p "$dir/files"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/bin/vistrel_bench_hostile_files" "$dir/files"

limit_kb=$((1024 * 1024))
failed=0
printf '%-32s %-8s %6s %10s %8s  %s\n' file command exit "peak MB" seconds "first line on stderr"
for command in grid metadata; do
for file in "$dir"/files/*; do
  name=$(basename "$file")
  out="$dir/out-$name"
  status=0
  arguments=("$command" "$file")
  if [ "$command" = grid ]; then
    arguments+=(--out "$out")
  fi
  /usr/bin/time -f '%M %e' -o "$dir/time" timeout 10 "$build/bin/vistrel" "${arguments[@]}" \
    >/dev/null 2>"$dir/stderr" || status=$?
  # GNU time puts "Command exited with non-zero status N" above its figures.
  read -r peak seconds < <(tail -1 "$dir/time") || { peak=0; seconds=0; }
  head -1 "$dir/stderr" >"$dir/line"
  mark=""
  if [ "$status" -eq 124 ]; then
    mark=" <- over 10 s"
    failed=1
  elif [ "$status" -ne 0 ] && [ "$peak" -gt "$limit_kb" ]; then
    mark=" <- refused over 1 GiB"
    failed=1
  fi
  printf '%-32s %-8s %6s %10s %8s  %s%s\n' "$name" "$command" "$status" "$((peak / 1024))" "$seconds" \
    "$(cut -c1-100 "$dir/line")" "$mark"
  rm -rf "$out"
done
done
exit "$failed"
