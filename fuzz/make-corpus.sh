#!/usr/bin/env bash
# Makes the seed corpora in fuzz/corpus/ from small files written by tests/fuzz/MakeCorpus.cpp
# (built in the test build, build/test) and HEIC and AVIF files encoded from its pictures with
# heif-enc. Nothing comes from outside. The corpora are committed; run this again when a reader
# learns a new variant.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VISTREL_BUILD:-$root/build/test}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVISTREL_SANITIZE=ON >/dev/null
fi
cmake --build "$build" --target fuzz_corpus_maker
corpus="$root/fuzz/corpus"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -rf "$corpus"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$build/bin/fuzz_corpus_maker" "$corpus" "$scratch"
mkdir -p "$corpus/decode_heif"
heif-enc -q 40 "$scratch/camera.jpg" -o "$corpus/decode_heif/camera.heic" >/dev/null
heif-enc -L -p chroma=444 "$scratch/alpha.png" -o "$corpus/decode_heif/lossless-alpha.heic" >/dev/null
heif-enc --avif -q 40 "$scratch/camera.jpg" -o "$corpus/decode_heif/camera.avif" >/dev/null
cp "$corpus/decode_heif/camera.heic" "$corpus/metadata/camera.heic"
du -sh "$corpus"
