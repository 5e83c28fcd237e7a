# The fuzzing targets, each fuzz/targets/NAME.cpp with its LLVMFuzzerTestOneInput. The libFuzzer
# build (fuzz/CMakeLists.txt) and the replay of their corpora in the tests (tests/fuzz) share the
# list. Each has its seed corpus in fuzz/corpus/NAME and the crashes found in fuzz/regressions/NAME.
# (One line: fuzz/run.sh reads the list from it.)
set(VISTREL_FUZZ_TARGETS decode_jpeg decode_heif decode_qt metadata settings options region_jpeg header_jpeg header_png header_webp header_tiff header_gif inputs gain_map)
