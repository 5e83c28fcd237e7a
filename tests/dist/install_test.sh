#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed copy on its own: the files a
# desktop needs are where it looks, they validate, and the installed program runs from the prefix
# with nothing from the source or build tree.
#   install_test.sh BUILD_DIR PHOTO
set -euo pipefail
build=$1
photo=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

id=com.dorwick.vistrel
expected=(
  bin/vistrel
  libexec/vistrel/vistrel-cli
  libexec/vistrel/vistrel-window
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/vistrel.1.gz
  share/bash-completion/completions/vistrel
  share/zsh/vendor-completions/_vistrel
  share/doc/vistrel/copyright
  share/doc/vistrel/changelog.gz
  share/doc/vistrel/LICENSE.Syne-fonts
  share/doc/vistrel/LICENSE.Inter-fonts
  share/doc/vistrel/LICENSE.Phosphor-icons
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  if [ ! -s "$prefix/$file" ]; then
    echo "not installed: $file" >&2
    exit 1
  fi
done

# The PNG sizes are what their names say.
for size in 16 256; do
  dimensions=$(file -b "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
  case "$dimensions" in
    *"$size x $size"*) ;;
    *) echo "icon ${size}x${size} is $dimensions" >&2; exit 1 ;;
  esac
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null

# The installed program, run from a folder outside both trees.
work=$(mktemp -d -p "$prefix")
cp "$photo" "$work/photo.jpg"
cd "$work"
version=$("$prefix/bin/vistrel" --version)
[[ "$version" =~ ^vistrel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version said: $version" >&2; exit 1; }
"$prefix/bin/vistrel" metadata --json photo.jpg | grep -Eq '"width":[1-9][0-9]*,"height":[1-9]' || {
  echo "metadata from the installed copy failed" >&2
  "$prefix/bin/vistrel" metadata --json photo.jpg >&2
  exit 1
}
"$prefix/bin/vistrel" grid --layout 1x3 --out tiles photo.jpg >/dev/null
[ "$(ls tiles | wc -l)" -eq 3 ] || { echo "grid from the installed copy wrote: $(ls tiles)" >&2; exit 1; }
# The installed command line starts the installed window program, which checks its arguments.
status=0
window=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/vistrel" --tool frobnicate 2>&1) || status=$?
[ "$status" -eq 2 ] && [[ "$window" == *"vistrel: unknown tool 'frobnicate'"* ]] || {
  echo "the window program did not start from the installed copy ($status): $window" >&2
  exit 1
}
echo "installed and ran from $prefix"
