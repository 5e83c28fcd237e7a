#!/usr/bin/env bash
# Rebuilds the sample pictures of the home screen's previews and the onboarding pages into this folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -fPIC "$here/generate_pictures.cpp" -o "$work/generate_pictures" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p "$here/Brands"
"$work/generate_pictures" "$here"
