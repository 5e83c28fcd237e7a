#!/usr/bin/env bash
# Hands each hostile file (bench/hostile_files.cpp) to `vistrel grid`, `vistrel shotcard` and
# `vistrel metadata` and prints, per file and command, the exit status, the peak memory (GNU time's
# %M, the largest resident set), the time and the first line the command printed on stderr.
#
# The first round (headers claiming gigapixels, sparse gigabytes): every refusal must stay under
# 1 GiB and 10 s, and every metadata read under 10 s. The second round's classes, and every file
# of the fuzzers' seed corpora and regressions: every run under 2 s and 256 MiB. For all of them,
# the photo is unchanged afterwards, a refusal leaves no file behind, and a ShotCard made of a
# photo whose camera `vistrel metadata` reads either names that camera too or says on stderr
# that not all of the metadata is in it. A run that breaks a rule is marked, and the script exits
# 1. The files are sparse: gigabytes of size, no disk. VISTREL_BUILD=DIR uses the vistrel of
# another build folder (default build/release).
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
mkdir -p "$dir/files" "$dir/round-two" "$dir/corpus"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/bin/vistrel_bench_hostile_files" "$dir/files" \
  "$dir/round-two"
for folder in "$root"/fuzz/corpus/* "$root"/fuzz/regressions/*; do
  [ -d "$folder" ] || continue
  case $(basename "$folder") in settings | options | inputs) continue ;; esac # not photos
  for file in "$folder"/*; do
    [ -f "$file" ] && cp "$file" "$dir/corpus/$(basename "$folder")-$(basename "$file")"
  done
done
vistrel="$build/bin/vistrel"

# The camera `vistrel metadata --json` reads from a file, or nothing.
camera_of() {
  "$vistrel" metadata --json "$1" 2>/dev/null | sed -nE 's/^\{?.*"camera":"([^"]*)".*$/\1/p' | head -1
}

failed=0
printf '%-44s %-8s %6s %8s %8s  %s\n' file command exit "peak MB" seconds "first line on stderr"
for set in files round-two corpus; do
  if [ "$set" = files ]; then
    limit_kb=$((1024 * 1024)) limit_s=10 refusals_only=1
  else
    limit_kb=$((256 * 1024)) limit_s=2 refusals_only=0
  fi
  for command in grid shotcard metadata; do
    for file in "$dir/$set"/*; do
      name=$(basename "$file")
      out="$dir/out"
      rm -rf "$out"
      before=$(head -c 16777216 "$file" | sha256sum)
      status=0
      arguments=("$command" "$file")
      [ "$command" = metadata ] || arguments+=(--out "$out")
      /usr/bin/time -f '%M %e' -o "$dir/time" timeout 10 "$vistrel" "${arguments[@]}" \
        >/dev/null 2>"$dir/stderr" || status=$?
      # GNU time puts "Command exited with non-zero status N" above its figures.
      read -r peak seconds < <(tail -1 "$dir/time") || { peak=0; seconds=0; }
      mark=""
      over_time=$(awk -v s="$seconds" -v l="$limit_s" 'BEGIN { print (s > l) ? 1 : 0 }')
      if [ "$status" -eq 124 ]; then
        mark+=" <- over 10 s"
      elif [ "$over_time" = 1 ] && { [ "$refusals_only" = 0 ] || [ "$status" -ne 0 ] || [ "$command" = metadata ]; }; then
        mark+=" <- over ${limit_s} s"
      fi
      if [ "$peak" -gt "$limit_kb" ] && { [ "$refusals_only" = 0 ] || [ "$status" -ne 0 ]; }; then
        mark+=" <- over $((limit_kb / 1024)) MiB"
      fi
      if [ "$status" -gt 3 ] && [ "$status" -ne 124 ]; then
        mark+=" <- crashed"
      fi
      [ "$(head -c 16777216 "$file" | sha256sum)" = "$before" ] || mark+=" <- the photo changed"
      if [ "$command" != metadata ] && [ "$status" -ne 0 ] && [ -n "$(ls -A "$out" 2>/dev/null)" ]; then
        mark+=" <- files left after a refusal"
      fi
      if [ "$command" = shotcard ] && [ "$status" -eq 0 ] && [ "$set" != files ]; then
        source_camera=$(camera_of "$file")
        card_camera=$(camera_of "$out/shotcard-1.jpg")
        if [ -n "$source_camera" ] && [ "$card_camera" != "$source_camera" ] &&
          ! grep -q "not all of the photo's metadata is in the files" "$dir/stderr"; then
          mark+=" <- the camera lost without a word"
        fi
      fi
      [ -z "$mark" ] || failed=1
      printf '%-44s %-8s %6s %8s %8s  %s%s\n' "$(printf '%q' "$name" | cut -c1-44)" "$command" "$status" \
        "$((peak / 1024))" "$seconds" "$(head -1 "$dir/stderr" | cut -c1-90 | cat -v)" "$mark"
    done
  done
done
rm -rf "$dir/out"
exit "$failed"
