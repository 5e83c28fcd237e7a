#!/usr/bin/env bash
# Makes the benchmark photos: phone-like JPEGs (q92, 4:2:0) with EXIF, GPS and a thumbnail, at
# 24 MP (6000x4000) and 48 MP (8064x6048), through the shared bench's deterministic generator.
# The photos are never committed.
#
#   bench/make-photos.sh [OUTDIR] [SIZES]      default /tmp/vistrel-bench/img, "24 48"
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The shared folder lies beside the repository; VISTREL_SHARED names it from elsewhere (a worktree).
generator=${VISTREL_SHARED:-$(cd "$here/../.." && pwd)/shared}/bench/make-images.sh
if [ ! -f "$generator" ]; then
  echo "make-photos.sh: the shared bench (../shared/bench/make-images.sh beside the repository) is missing" >&2
  exit 1
fi
"$here/install-peers.sh"
# Debian's ImageMagick binary by its own name: another program called convert can come first on the PATH.
IM=/usr/bin/convert-im6.q16 exec bash "$generator" "${1:-/tmp/vistrel-bench/img}" "${2:-24 48}"
