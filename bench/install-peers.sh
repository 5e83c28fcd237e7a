#!/usr/bin/env bash
# Installs what the benchmark alone needs (the peers, the photo generator's tools, the timers):
# kept out of scripts/packages.txt, which lists what the app and its tests need.
set -euo pipefail
wanted=(imagemagick libvips-tools python3-gi gir1.2-vips-8.0 ruby-vips hyperfine time
        libjpeg-turbo-progs libimage-exiftool-perl exiv2 fonts-dejavu-core)
missing=()
for p in "${wanted[@]}"; do
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing benchmark packages: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
