#!/usr/bin/env bash
# A folder of real-size photos for the metadata job: JPEG, HEIC and TIFF with camera EXIF, made
# from the bench photos (make-photos.sh). The JPEGs are hard links to the bench photos under many
# names (a header read does not care that two names share their bytes); the HEIC and TIFF files are
# encoded once each and linked the same way.
#   bench/make-folder.sh [IMGDIR] [OUTDIR] [COUNT]   (default /tmp/vistrel-bench/img, IMGDIR/folder, 210)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
img=${1:-/tmp/vistrel-bench/img}
out=${2:-$img/folder}
count=${3:-210}
for s in 24 48; do
  [ -f "$img/img$s.jpg" ] || "$here/make-photos.sh" "$img" "$s" >&2
done
mkdir -p "$out/.sources"
src=$out/.sources
# A 12 MP HEIC with the photo's EXIF (heif-enc keeps a JPEG's EXIF), and a 24 MP TIFF with it.
if [ ! -f "$src/photo.heic" ]; then
  vips resize "$img/img24.jpg" "$src/photo12.jpg[Q=92]" 0.7071
  exiftool -q -overwrite_original -tagsFromFile "$img/img24.jpg" -exif:all "$src/photo12.jpg"
  heif-enc -q 80 -o "$src/photo.heic" "$src/photo12.jpg" >/dev/null
fi
if [ ! -f "$src/photo.tif" ]; then
  vips copy "$img/img24.jpg" "$src/photo.tif"
  exiftool -q -overwrite_original -tagsFromFile "$img/img24.jpg" -exif:all "$src/photo.tif"
fi
find "$out" -maxdepth 1 -type f -delete
for i in $(seq 1 "$count"); do
  n=$(printf '%04d' "$i")
  case $((i % 7)) in
    0) ln "$src/photo.heic" "$out/IMG_$n.heic" ;;
    1) ln "$src/photo.tif" "$out/IMG_$n.tif" ;;
    2|3) ln "$img/img48.jpg" "$out/IMG_$n.jpg" ;;
    *) ln "$img/img24.jpg" "$out/IMG_$n.jpg" ;;
  esac
done
echo "$out: $(find "$out" -maxdepth 1 -type f | wc -l) photos"
