// Runs a fuzzing target's entry point once on every file of its corpus and its regressions, in
// name order, without libFuzzer. A crash is the sanitizers' report and a non-zero exit; a corpus
// folder that is missing or empty fails too, so a replay never passes on nothing.
//
//   fuzz_replay_NAME --corpus DIR --regressions DIR
//
// The regressions folder may be missing (no crash found yet) or empty.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path &folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool replay(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << file << '\n';
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of exactly the input's size, as libFuzzer hands it: a read past the end is caught.
    std::vector<uint8_t> input(bytes.begin(), bytes.end());
    uint8_t *data = input.empty() ? nullptr : input.data();
    LLVMFuzzerTestOneInput(data, input.size());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    fs::path corpus, regressions;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--corpus")
            corpus = argv[i + 1];
        else if (option == "--regressions")
            regressions = argv[i + 1];
    }
    if (corpus.empty()) {
        std::cerr << "usage: " << argv[0] << " --corpus DIR [--regressions DIR]\n";
        return 2;
    }
    std::error_code error;
    if (!fs::is_directory(corpus, error)) {
        std::cerr << "the corpus folder " << corpus << " is missing: run fuzz/make-corpus.sh\n";
        return 1;
    }
    const std::vector<fs::path> seeds = filesIn(corpus);
    if (seeds.empty()) {
        std::cerr << "the corpus folder " << corpus << " is empty: run fuzz/make-corpus.sh\n";
        return 1;
    }
    std::vector<fs::path> crashes;
    if (!regressions.empty() && fs::is_directory(regressions, error))
        crashes = filesIn(regressions);

    size_t replayed = 0;
    std::vector<fs::path> inputs = seeds;
    inputs.insert(inputs.end(), crashes.begin(), crashes.end());
    for (const fs::path &file : inputs) {
        if (!replay(file))
            return 1;
        ++replayed;
    }
    // Through C's stdout: a target may have taken std::cout's buffer for its own output.
    std::printf("%zu inputs replayed (%zu seeds, %zu regressions)\n", replayed, seeds.size(), crashes.size());
    return 0;
}
