#!/usr/bin/env bash
# Times the grid 3x3 export (nine tiles of the central 3:4 block, quality 100, 4:4:4) from the
# 48 MP photo: Vistrel against ImageMagick and libvips (from Python and from Ruby, one process
# each), all in this one run, and prints each tool's median and Vistrel's ratio to it.
#
#   bench/run.sh [-n RUNS] [-s 24|48] [-i IMGDIR] [-o OUTDIR]
#     RUNS    timed runs per command after one warm-up (default 5)
#
# Vistrel is `vistrel grid` of the release build when the command line has it, and always the
# media driver bench/grid_export.cpp on its JPEG fast path and on the app's general path.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
shared=${VISTREL_SHARED:-$(cd "$root/.." && pwd)/shared}/bench
RUNS=5 SIZE=48 IMGDIR=/tmp/vistrel-bench/img OUTDIR=/tmp/vistrel-bench/vistrel
while [ $# -gt 0 ]; do
  case $1 in
    -n) RUNS=$2; shift ;;
    -s) SIZE=$2; shift ;;
    -i) IMGDIR=$2; shift ;;
    -o) OUTDIR=$2; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done

"$here/install-peers.sh"
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVISTREL_TESTS=OFF >/dev/null
cmake --build "$build" --target vistrel vistrel_bench_grid >&2

photo="$IMGDIR/img$SIZE.jpg"
[ -f "$photo" ] || "$here/make-photos.sh" "$IMGDIR" "$SIZE" >&2
rm -rf "$OUTDIR"/vistrel "$OUTDIR"/im "$OUTDIR"/py "$OUTDIR"/rb "$OUTDIR"/results
mkdir -p "$OUTDIR"/{vistrel,im,py,rb,results}

# Same geometry as the shared peers' grid job.
W=$(vipsheader -f width "$photo"); H=$(vipsheader -f height "$photo")
BW=$((H * 3 / 4)); TW=$((BW / 3)); TH=$((TW * 4 / 3))
GX=$(((W - 3 * TW) / 2)); GY=$(((H - 3 * TH) / 2))

export QT_QPA_PLATFORM=offscreen
vistrel_names=() vistrel_cmds=()
grid_cmd="$build/bin/vistrel grid $photo --layout 3x3 --out $OUTDIR/vistrel"
if $grid_cmd >/dev/null 2>&1 && [ "$(find "$OUTDIR/vistrel" -name '*.jpg' | wc -l)" -eq 9 ]; then
  vistrel_names+=("vistrel grid"); vistrel_cmds+=("$grid_cmd")
else
  echo "vistrel grid is not available in this build: timing the media driver" >&2
fi
driver="$build/bin/vistrel_bench_grid $photo $OUTDIR/vistrel"
vistrel_names+=("media driver, JPEG fast path" "media driver, general path")
vistrel_cmds+=("$driver" "$driver --general")

names=("${vistrel_names[@]}" "ImageMagick" "libvips (Python)" "libvips (Ruby)")
cmds=(
  "${vistrel_cmds[@]}"
  "/usr/bin/convert-im6.q16 $photo -crop $((3 * TW))x$((3 * TH))+$GX+$GY +repage -crop ${TW}x${TH} +repage -quality 100 -sampling-factor 1x1 $OUTDIR/im/tile_%d.jpg"
  "/usr/bin/python3 $shared/vips_gi.py j1 $photo $OUTDIR/py"
  "ruby $shared/vips_jobs.rb j1 $photo $OUTDIR/rb"
)
for i in "${!cmds[@]}"; do
  echo "timing ${names[$i]}" >&2
  hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$OUTDIR/results/$i.json" "${cmds[$i]}" >/dev/null
done

python3 - "$OUTDIR/results" "$SIZE" "${#vistrel_names[@]}" "${names[@]}" <<'PY'
import json, sys
folder, size, ours, names = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
runs = [json.load(open(f"{folder}/{i}.json"))["results"][0] for i in range(len(names))]
fastest = min(r["median"] for r in runs[ours:])
print(f"grid 3x3 from the {size} MP photo, quality 100, 4:4:4; medians of {len(runs[0]['times'])} runs, one session")
print("| command | seconds | / fastest peer | / ImageMagick |")
print("| --- | --- | --- | --- |")
magick = runs[ours]["median"]
for name, run in zip(names, runs):
    print(f"| {name} | {run['median']:.3f} | {run['median'] / fastest:.2f}x | {run['median'] / magick:.2f}x |")
print("Target: Vistrel at most 0.6x the fastest peer.")
PY
