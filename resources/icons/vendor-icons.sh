#!/usr/bin/env bash
# Copies the few Phosphor icons the app uses (and the set's licence) from the npm registry's
# @phosphor-icons/core package into this folder. Run it again after changing the list; the
# package itself never enters the repository.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
version=2.1.1
icons=(
  regular/house fill/house-fill regular/gear-six fill/gear-six-fill bold/check-bold
  regular/circle-half regular/sun regular/moon bold/caret-right-bold bold/caret-left-bold regular/images regular/image
  bold/x-bold regular/arrow-line-up regular/rows regular/columns regular/align-left regular/align-right
  fill/x-circle-fill fill/tray-arrow-down-fill regular/export bold/dots-three-bold regular/magic-wand
  regular/star fill/star-fill regular/heart fill/heart-fill regular/chat-circle regular/paper-plane-tilt
  regular/bookmark-simple regular/info regular/instagram-logo
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@phosphor-icons/core@$version" >/dev/null && tar xzf phosphor-icons-core-$version.tgz)
for icon in "${icons[@]}"; do
  cp "$work/package/assets/$icon.svg" "$here/$(basename "$icon").svg"
done
cp "$work/package/LICENSE" "$here/LICENSE"
