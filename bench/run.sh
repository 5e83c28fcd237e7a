#!/usr/bin/env bash
# Times Vistrel's command line against the peers on the export jobs, all in this one run, and
# prints per job each command's median, its peak memory and Vistrel's ratio to the fastest peer.
#
#   bench/run.sh [-n RUNS] [-s 24|48] [-j JOBS] [-d] [-i IMGDIR] [-o OUTDIR]
#     RUNS    timed runs per command after one warm-up (default 5; the metadata job runs ten
#             times as many, since one read takes milliseconds)
#     JOBS    comma-separated, from grid,panorama,square,shotcard,hdr,metadata,folder,start,open,preview,
#             firstframe,heic (default: all); hdr times the four tools on the photo with a gain map after it
#             (make-hdr-photo.py) against the same exports with --sdr; folder reads the metadata of 210 photos (JPEG, HEIC, TIFF;
#             make-folder.sh) in one call; start is `vistrel --version` and `--help` against exiv2's
#             start-up; firstframe times the window's cold start to its first frame under Xvfb
#             (bench/first_frame.cpp);
#             open times opening the 24 and 48 MP photos as a tool screen does (bench/photo_open.cpp):
#             pick to first frame and pick to full photo, RUNS opens each; preview times the ShotCard
#             screen's option changes on the 48 MP photo to the next frame (bench/shotcard_preview.cpp);
#             heic opens a 12 MP and a 48 MP HEIC grid of 512 x 512 tiles (bench/heic_grid.cpp makes
#             them from the 48 MP photo) to the full photo against `vips copy`, and times the 3x3 grid
#             export of each (jobs heic12 and heic48) against libvips
#     -d      also time the media driver bench/grid_export.cpp (fast and general path) in the grid job
#
# Each export job also times the app's own export path (bench/app_export.cpp: the photo decoded
# in memory as a tool screen holds it, exported through the view models' functions).
#
# The geometry is the shared bench's (../shared/bench/anchors.sh): J1 grid, J2 panorama,
# J3 square, J4 strip with EXIF, J5 metadata. A Vistrel command that the build does not have yet
# is reported and its job skipped. Medians come from hyperfine; peak memory (largest resident
# set of the process, GNU time %M) from one more run of each command.
# VISTREL_BUILD=DIR times the vistrel of another build folder as it is (no build step): the figures
# of a build from before a change, next to the peers of the same run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
shared=${VISTREL_SHARED:-$(cd "$root/.." && pwd)/shared}/bench
RUNS=5 SIZE=48 JOBS=grid,panorama,square,shotcard,hdr,metadata,folder,start,open,preview,firstframe,heic DRIVER=0
IMGDIR=/tmp/vistrel-bench/img OUTDIR=/tmp/vistrel-bench/vistrel
while [ $# -gt 0 ]; do
  case $1 in
    -n) RUNS=$2; shift ;;
    -s) SIZE=$2; shift ;;
    -j) JOBS=$2; shift ;;
    -d) DRIVER=1 ;;
    -i) IMGDIR=$2; shift ;;
    -o) OUTDIR=$2; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done
if [ ! -f "$shared/vips_jobs.rb" ]; then
  echo "run.sh: the shared bench is missing at $shared (set VISTREL_SHARED to the shared folder)" >&2
  exit 1
fi
wants() { case ",$JOBS," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }

"$here/install-peers.sh"
"$root/scripts/setup.sh"
build=${VISTREL_BUILD:-$root/build/release}
if [ -z "${VISTREL_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVISTREL_TESTS=OFF >/dev/null
  cmake --build "$build" --target vistrel vistrel-cli vistrel-window vistrel_bench_grid vistrel_bench_app \
    vistrel_bench_open vistrel_bench_shotcard_preview vistrel_bench_first_frame vistrel_bench_heic_grid >&2
fi
vistrel="$build/bin/vistrel"

photo="$IMGDIR/img$SIZE.jpg"
[ -f "$photo" ] || VISTREL_SHARED=$(dirname "$shared") "$here/make-photos.sh" "$IMGDIR" "$SIZE" >&2
rm -rf "$OUTDIR"
mkdir -p "$OUTDIR/results"
export QT_QPA_PLATFORM=offscreen

# The shared bench's geometry, in the same integer arithmetic.
W=$(vipsheader -f width "$photo"); H=$(vipsheader -f height "$photo")
BW=$((H * 3 / 4)); TW=$((BW / 3)); TH=$((TW * 4 / 3))          # J1 grid
GX=$(((W - 3 * TW) / 2)); GY=$(((H - 3 * TH) / 2))
SW=$((W / 10)); SX=$(((W - 10 * SW) / 2))                       # J2 panorama
CH=$((W * 9 / 16)); CY=$(((H - CH) / 2))                        # J3 square
SH=$((W * 12 / 100)); P1=$((SH * 22 / 100)); P2=$((SH * 15 / 100)) # J4 strip
Y1=$((SH * 52 / 100)); Y2=$((SH * 20 / 100))
IM=/usr/bin/convert-im6.q16 PY=/usr/bin/python3 FONT=/usr/share/fonts/truetype/dejavu
IMQ='-quality 100 -sampling-factor 1x1'
# EXIF copied back from the photo without its GPS block, as the ShotCard export keeps it.
EXIF="exiftool -q -overwrite_original -tagsFromFile $photo -all:all -gps:all="
META_KEYS="-K Exif.Image.Make -K Exif.Image.Model -K Exif.Photo.LensModel -K Exif.Photo.ISOSpeedRatings \
-K Exif.Photo.ExposureTime -K Exif.Photo.FNumber -K Exif.Photo.FocalLength -K Exif.Photo.DateTimeOriginal"

# One row per command: job, who (ours|peer), name, command line (run by bash).
JOB=() WHO=() NAME=() CMD=()
row() { JOB+=("$1"); WHO+=("$2"); NAME+=("$3"); CMD+=("$4"); }
out() { mkdir -p "$OUTDIR/$1/$2"; echo "$OUTDIR/$1/$2"; }

# The app's path for a tool, when the build has its driver.
app_row() { # job
  if [ -x "$build/bin/vistrel_bench_app" ]; then
    row "$1" ours "app path (photo in memory)" "$build/bin/vistrel_bench_app $1 $photo $(out "$1" app)"
  fi
}

# Runs a Vistrel command once; true when it succeeded and left what the job makes.
available() { # job, command, expected: "jpg" (files in the --out folder) or "stdout"
  local log="$OUTDIR/results/$1-check.txt"
  if ! bash -c "$2" >"$log" 2>&1; then
    echo "skipping $1: '${2%% *} ${2#* }' failed: $(tail -n 1 "$log")" >&2
    return 1
  fi
  if [ "$3" = jpg ] && [ -z "$(find "$OUTDIR/$1/vistrel" -name '*.jpg' -print -quit)" ]; then
    echo "skipping $1: the Vistrel command wrote no JPEG" >&2
    return 1
  fi
  return 0
}

if wants grid; then
  o=$(out grid vistrel)
  if available grid "$vistrel grid $photo --layout 3x3 --out $o" jpg; then
    row grid ours "vistrel grid --layout 3x3" "$vistrel grid $photo --layout 3x3 --out $o"
  fi
  app_row grid
  if [ "$DRIVER" = 1 ]; then
    d=$(out grid driver)
    row grid ours "media driver, JPEG fast path" "$build/bin/vistrel_bench_grid $photo $d"
    row grid ours "media driver, general path" "$build/bin/vistrel_bench_grid $photo $d --general"
  fi
  row grid peer "ImageMagick" "$IM $photo -crop $((3 * TW))x$((3 * TH))+$GX+$GY +repage -crop ${TW}x${TH} +repage $IMQ $(out grid im)/tile_%d.jpg"
  row grid peer "libvips (Python)" "$PY $shared/vips_gi.py j1 $photo $(out grid py)"
  row grid peer "libvips (Ruby)" "ruby $shared/vips_jobs.rb j1 $photo $(out grid rb)"
fi

# Phone-like HEIC grids of 512 x 512 tiles, made once from the 48 MP photo: a 12 MP one (an iPhone's
# size) and a 48 MP one.
heic_photo() { # megapixels
  local heic="$IMGDIR/grid$1.heic"
  if [ ! -f "$heic" ]; then
    [ -f "$IMGDIR/img48.jpg" ] || VISTREL_SHARED=$(dirname "$shared") "$here/make-photos.sh" "$IMGDIR" 48 >&2
    case $1 in 12) set -- 4032 3024 ;; *) set -- 8064 6048 ;; esac
    "$build/bin/vistrel_bench_heic_grid" "$IMGDIR/img48.jpg" "$heic.part" "$1" "$2" 512 >&2 && mv "$heic.part" "$heic"
  fi
  echo "$heic"
}
if wants heic && [ ! -x "$build/bin/vistrel_bench_heic_grid" ]; then
  echo "skipping heic: $build has no vistrel_bench_heic_grid" >&2
elif wants heic; then
  for mp in 12 48; do
    heic=$(heic_photo $mp)
    o=$(out heic$mp vistrel)
    if available heic$mp "$vistrel grid $heic --layout 3x3 --out $o" jpg; then
      row heic$mp ours "vistrel grid --layout 3x3" "$vistrel grid $heic --layout 3x3 --out $o"
    fi
    if [ -x "$build/bin/vistrel_bench_app" ]; then
      row heic$mp ours "app path (photo in memory)" "$build/bin/vistrel_bench_app grid $heic $(out heic$mp app)"
    fi
    row heic$mp peer "libvips (Ruby)" "ruby $shared/vips_jobs.rb j1 $heic $(out heic$mp rb)"
  done
fi

if wants panorama; then
  # A viewport of the photo's own shape makes the crop the whole photo: ten full-height slices.
  o=$(out panorama vistrel)
  pano="$vistrel panorama $photo --slides 10 --ratio 3:4 --viewport ${W}x$H --out $o"
  if available panorama "$pano" jpg; then
    row panorama ours "vistrel panorama --slides 10" "$pano"
    app_row panorama
    if [ $((10 * SW)) -eq "$W" ]; then pre=""; else pre="-crop $((10 * SW))x$H+$SX+0 +repage "; fi
    row panorama peer "ImageMagick" "$IM $photo ${pre}-crop ${SW}x$H +repage $IMQ $(out panorama im)/slice_%d.jpg"
    row panorama peer "libvips (Python)" "$PY $shared/vips_gi.py j2 $photo $(out panorama py)"
    row panorama peer "libvips (Ruby)" "ruby $shared/vips_jobs.rb j2 $photo $(out panorama rb)"
  fi
fi

if wants hdr; then
  # Each tool's export of the photo with a gain map, as an Ultra HDR JPEG, and the same with --sdr.
  hdr="$IMGDIR/hdr$SIZE.jpg"
  [ -f "$hdr" ] || python3 "$here/make-hdr-photo.py" "$photo" "$hdr"
  o=$(out hdr vistrel)
  for tool in grid panorama square shotcard; do
    case $tool in
      grid) options="--layout 3x3" ;;
      panorama) options="--slides 10 --ratio 3:4 --viewport ${W}x$H" ;;
      square) options="--ratio 16:9 --direction horizontal --color FFFFFF" ;;
      shotcard) options="" ;;
    esac
    if available hdr "$vistrel $tool $hdr $options --out $o" jpg; then
      row hdr ours "vistrel $tool, HDR" "$vistrel $tool $hdr $options --out $o"
      row hdr sdr "vistrel $tool --sdr" "$vistrel $tool $hdr $options --sdr --out $o"
    fi
  done
fi

if wants square; then
  o=$(out square vistrel)
  square="$vistrel square $photo --ratio 16:9 --direction horizontal --color FFFFFF --out $o"
  if available square "$square" jpg; then
    row square ours "vistrel square --ratio 16:9" "$square"
    app_row square
    v=$(out square vips)
    row square peer "ImageMagick" "$IM $photo -crop ${W}x$CH+0+$CY +repage -background white -gravity center -extent ${W}x$W $IMQ $(out square im)/square.jpg"
    row square peer "vips command line" "vips crop $photo $v/band.v 0 $CY $W $CH && vips embed $v/band.v '$v/square.jpg[Q=100,subsample_mode=off]' 0 $(((W - CH) / 2)) $W $W --extend white; rm -f $v/band.v"
    row square peer "libvips (Ruby)" "ruby $shared/vips_jobs.rb j3 $photo $(out square rb)"
  fi
fi

if wants shotcard; then
  o=$(out shotcard vistrel)
  if available shotcard "$vistrel shotcard $photo --out $o" jpg; then
    row shotcard ours "vistrel shotcard" "$vistrel shotcard $photo --out $o"
    app_row shotcard
    i=$(out shotcard im)/card.jpg
    row shotcard peer "ImageMagick + exiftool" "$IM $photo -background white -gravity north -extent ${W}x$((H + SH)) -gravity south -font $FONT/DejaVuSans-Bold.ttf -pointsize $P1 -fill '#1a1a1a' -annotate +0+$Y1 'iPhone 15 Pro' -font $FONT/DejaVuSans.ttf -pointsize $P2 -fill '#555555' -annotate +0+$Y2 'ISO 100 · 1/250s · f/2.8' $IMQ $i && $EXIF $i"
    r=$(out shotcard rb)
    row shotcard peer "libvips (Ruby) + exiftool" "ruby $shared/vips_jobs.rb j4 $photo $r && $EXIF $r/j4_rb.jpg"
  fi
fi

if wants metadata; then
  if available metadata "$vistrel metadata $photo --json" stdout; then
    row metadata ours "vistrel metadata --json" "$vistrel metadata $photo --json"
    row metadata peer "exiv2 -Pkv" "exiv2 -q -Pkv $META_KEYS $photo"
    row metadata peer "exiftool -fast2" "exiftool -fast2 -n -s -Make -Model -LensModel -ISO -ExposureTime -FNumber -FocalLength -DateTimeOriginal $photo"
  fi
fi

if wants folder; then
  folder="$IMGDIR/folder"
  VISTREL_SHARED=$(dirname "$shared") "$here/make-folder.sh" "$IMGDIR" "$folder" >&2
  if available folder "$vistrel metadata --json $folder" stdout; then
    row folder ours "vistrel metadata --json FOLDER" "$vistrel metadata --json $folder"
    # Every photo named on the command line, as the shell expands the folder's files. exiv2 exits
    # 255 when it finds no EXIF in a file (it reads none from these HEICs), hence the `|| true`.
    row folder peer "exiv2 -Pkv FILES" "exiv2 -q -Pkv $folder/IMG_* || true"
  fi
fi

if wants start; then
  row start ours "vistrel --version" "$vistrel --version"
  row start ours "vistrel --help" "$vistrel --help"
  row start peer "exiv2 --version" "exiv2 --version"
fi

if wants firstframe && [ ! -x "$build/bin/vistrel_bench_first_frame" ]; then
  echo "skipping firstframe: $build has no vistrel_bench_first_frame" >&2
elif wants firstframe; then
  # A start as any after the first: the introduction done, a light theme, nothing else stored.
  home=$(mktemp -d)
  mkdir -p "$home/config/vistrel" "$home/runtime" && chmod 700 "$home/runtime"
  printf '[General]\nvistrel.onboarding.completedSteps="[\\"welcome\\",\\"panorama\\",\\"grid\\",\\"square\\",\\"shotCard\\"]"\n' \
    >"$home/config/vistrel/com.dorwick.vistrel.storage.conf"
  echo "The window's cold start, launch to first frame under Xvfb (no GPU: the window draws with the software renderer); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bin/vistrel_bench_first_frame" -n $((RUNS * 2)) "$vistrel"
  rm -rf "$home"
  echo
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); target: at most 0.35 s"
  echo
fi

if wants open && [ ! -x "$build/bin/vistrel_bench_open" ]; then
  echo "skipping open: $build has no vistrel_bench_open" >&2
elif wants open; then
  # Both sizes, whatever -s says: the first frame and the full decode grow differently with the size.
  for s in 24 48; do
    [ -f "$IMGDIR/img$s.jpg" ] || VISTREL_SHARED=$(dirname "$shared") "$here/make-photos.sh" "$IMGDIR" "$s" >&2
  done
  echo "Opening a photo through PhotoLoader (pick to first frame, pick to full photo); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  "$build/bin/vistrel_bench_open" -n "$RUNS" "$IMGDIR/img24.jpg" "$IMGDIR/img48.jpg"
  echo
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); target: 48 MP first frame at most 0.25 s"
  echo
fi

if wants heic && [ -x "$build/bin/vistrel_bench_heic_grid" ] && [ -x "$build/bin/vistrel_bench_open" ]; then
  echo "Opening the HEIC grids through PhotoLoader, beside \`vips copy\` reading the same file (hyperfine, one"
  echo "warm-up, median of $RUNS); load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  opened="$OUTDIR/results/heic-open.md"
  "$build/bin/vistrel_bench_open" -n "$RUNS" "$(heic_photo 12)" "$(heic_photo 48)" | tee "$opened"
  echo
  for mp in 12 48; do
    hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$OUTDIR/results/heic-copy$mp.json" \
      "vips copy $(heic_photo $mp) $OUTDIR/results/copy$mp.v" >/dev/null
    rm -f "$OUTDIR/results/copy$mp.v"
  done
  python3 - "$opened" "$OUTDIR/results" <<'PY'
import json, sys
opened, folder = sys.argv[1:3]
full = {}
for line in open(opened):
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if cells[0].startswith("grid") and cells[0].endswith(".heic"):
        full[cells[0][4:-5]] = float(cells[4].split()[0])
print("| photo | vistrel full photo s | vips copy s | ratio | target |")
print("| --- | --- | --- | --- | --- |")
for mp in ("12", "48"):
    copy = json.load(open(f"{folder}/heic-copy{mp}.json"))["results"][0]["median"]
    ratio = full[mp] / copy
    print(f"| {mp} MP HEIC grid | {full[mp]:.3f} | {copy:.3f} | {ratio:.2f}x | at most 0.35x: "
          + ("met" if ratio <= 0.35 else "NOT met") + " |")
PY
  echo
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
fi

if wants preview && [ ! -x "$build/bin/vistrel_bench_shotcard_preview" ]; then
  echo "skipping preview: $build has no vistrel_bench_shotcard_preview" >&2
elif wants preview; then
  [ -f "$IMGDIR/img48.jpg" ] || VISTREL_SHARED=$(dirname "$shared") "$here/make-photos.sh" "$IMGDIR" 48 >&2
  echo "ShotCard screen, option change to the next frame (48 MP photo, $((RUNS * 4)) changes each):"
  echo
  "$build/bin/vistrel_bench_shotcard_preview" -n $((RUNS * 4)) "$IMGDIR/img48.jpg"
  echo "target: every change within one frame (16.7 ms)"
  echo
fi

if [ ${#CMD[@]} -eq 0 ]; then
  { wants open || wants preview || wants firstframe || wants heic; } && exit 0
  echo "nothing to time" >&2
  exit 1
fi
echo "load before timing: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for k in "${!CMD[@]}"; do
  echo "timing ${JOB[$k]}: ${NAME[$k]}" >&2
  runs=$RUNS
  [ "${JOB[$k]}" = metadata ] && runs=$((RUNS * 10))
  cmd=${CMD[$k]}
  # Plain commands start directly; pipelines of several programs need a shell.
  [[ $cmd == *[\;\&\|\'\"]* ]] && cmd="bash -c $(printf '%q' "$cmd")"
  hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$OUTDIR/results/$k.json" "$cmd" >/dev/null
  # Largest resident set (KiB), minor and major page faults.
  /usr/bin/time -f '%M %R %F' -o "$OUTDIR/results/$k.rss" bash -c "${CMD[$k]}" >/dev/null 2>&1
done

printf '%s\n' "${JOB[@]}" >"$OUTDIR/results/jobs"
printf '%s\n' "${WHO[@]}" >"$OUTDIR/results/who"
printf '%s\n' "${NAME[@]}" >"$OUTDIR/results/names"
python3 - "$OUTDIR/results" "$SIZE" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import json, sys
folder, size, load = sys.argv[1:4]
lines = lambda name: open(f"{folder}/{name}").read().splitlines()
rows = []
for k, (job, who, name) in enumerate(zip(lines("jobs"), lines("who"), lines("names"))):
    run = json.load(open(f"{folder}/{k}.json"))["results"][0]
    rss, minor, major = (int(v) for v in open(f"{folder}/{k}.rss").read().split()[-3:])
    rows.append(dict(job=job, who=who, name=name, median=run["median"], runs=len(run["times"]),
                     user=run["user"], sys=run["system"], rss=rss / 1024, faults=minor + major))
# The ratio to the job's fastest peer, and the peak memory, each of ours must stay within.
speed = {"grid": 0.5, "panorama": 0.55, "square": 0.6, "shotcard": 0.6, "metadata": 2.0, "folder": 1.0, "start": 2.0,
         "heic12": 0.35, "heic48": 0.35}
# Jobs timed against exiv2's command line rather than the fastest peer, and without a system-time target.
against_exiv2 = ("metadata", "folder", "start")
app_speed = 0.6
memory = {"grid": 250, "panorama": 250, "square": 160, "shotcard": 160}
source = f"the {size} MP photo"
if any(r["job"].startswith("heic") for r in rows):
    source += " (heic12 and heic48: from the 12 and 48 MP HEIC grids)"
print(f"Export jobs from {source} (outputs quality 100, 4:4:4), medians of one run; load after: {load}")
print()
print("| job | command | runs | median s | user s | sys s | page faults | peak RSS MiB | / fastest peer |")
print("| --- | --- | --- | --- | --- | --- | --- | --- | --- |")
verdicts = []
verdict = lambda ok: "met" if ok else "NOT met"
# An HDR export at most this many times the time of the same export without the gain map.
hdr_speed = 1.25
for job in dict.fromkeys(r["job"] for r in rows):
    mine = [r for r in rows if r["job"] == job]
    if job == "hdr":
        for r in mine:
            sdr = next(s for s in mine if s["who"] == "sdr" and s["name"].split(",")[0].split(" --")[0]
                       == r["name"].split(",")[0].split(" --")[0])
            print(f"| {job} | {r['name']} | {r['runs']} | {r['median']:.3f} | {r['user']:.3f} | {r['sys']:.3f} | "
                  f"{r['faults']} | {r['rss']:.0f} | {r['median'] / sdr['median']:.2f}x SDR |")
            if r["who"] == "ours":
                ratio = r["median"] / sdr["median"]
                verdicts.append(f"{job}, {r['name']}: {ratio:.2f}x the SDR export, target at most {hdr_speed}x: "
                                + verdict(ratio <= hdr_speed))
        continue
    peers = [r for r in mine if r["who"] == "peer"]
    fastest = min(peers, key=lambda r: r["median"])
    for r in mine:
        print(f"| {job} | {r['name']} | {r['runs']} | {r['median']:.3f} | {r['user']:.3f} | {r['sys']:.3f} | "
              f"{r['faults']} | {r['rss']:.0f} | {r['median'] / fastest['median']:.2f}x |")
    against = fastest
    if job in against_exiv2:
        against = next(r for r in peers if r["name"].startswith("exiv2"))
    for r in mine:
        if r["who"] != "ours":
            continue
        app = r["name"].startswith("app path")
        if not (app or r["name"].startswith("vistrel")):
            continue
        limit = app_speed if app else speed.get(job, 0.6)
        ratio = r["median"] / against["median"]
        verdicts.append(f"{job}, {r['name']}: {ratio:.2f}x {against['name']}, target at most {limit}x: "
                        + verdict(ratio <= limit))
        if job in memory and not app:
            verdicts.append(f"{job}, {r['name']}: peak memory {r['rss']:.0f} MiB, target at most {memory[job]} MiB: "
                            + verdict(r["rss"] <= memory[job]))
        if job not in against_exiv2:
            verdicts.append(f"{job}, {r['name']}: system time {r['sys']:.3f} s, target at most a quarter of the "
                            f"user time ({r['user'] / 4:.3f} s): " + verdict(r["sys"] <= r["user"] / 4))
print()
print("\n".join(verdicts))
PY
