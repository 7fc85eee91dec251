// Entry point of a fuzz target's replay in the test tree: runs the target on
// every file named (folders: the files in them) and on a fixed set of damaged
// copies of each (cut short, bytes flipped), so that the sanitizers of the test
// build check the seeds and the usual kinds of damage on every test run.
// Without a file it runs one empty input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr size_t Cuts = 4;   // lengths of 1/5 .. 4/5 of the file
constexpr size_t Flips = 12; // bytes inverted at evenly spaced places

size_t Run(const std::vector<uint8_t>& input)
{
    size_t runs = 1;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    const size_t n = input.size();
    for (size_t k = 1; k <= Cuts && n > 0; ++k, ++runs)
        LLVMFuzzerTestOneInput(input.data(), n * k / (Cuts + 1));
    std::vector<uint8_t> copy = input;
    for (size_t k = 0; k < Flips && n > 0; ++k, ++runs) {
        const size_t at = n * k / Flips;
        copy[at] ^= 0xFF;
        LLVMFuzzerTestOneInput(copy.data(), copy.size());
        copy[at] ^= 0xFF;
    }
    return runs;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(arg, ec)) {
            files.push_back(arg);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 1;
        }
    }
    if (files.empty()) {
        // As the fuzzer's -runs=1: one empty input (a target may write its seed then).
        LLVMFuzzerTestOneInput(nullptr, 0);
        return 0;
    }
    size_t runs = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        runs += Run(bytes);
    }
    std::printf("%zu inputs from %zu files ran\n", runs, files.size());
    return 0;
}
