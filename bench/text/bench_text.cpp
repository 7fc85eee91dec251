// Parsing a 10,000-line ini file with aOptionsFile, reading it as an
// aStringList, and, as the baseline, a plain read and line split of the same
// bytes (the cost of touching the text at all).
#include "umbr/kernel/aOptionsFile.h"
#include "umbr/kernel/aStringList.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {
// The three benchmarks read one generated ini file, which Shared makes on its first call and
// removes when the program ends. Each asks for it before its timed loop, so generating it is not
// measured. Each iteration opens and reads the file anew, and Count turns the iterations into
// lines and bytes per second.
constexpr int LineCount = 10000;
// With its header a section takes 20 lines, so 10,000 lines make exactly 500 full sections.
constexpr int KeysPerSection = 19;

struct IniFile {
    std::string path;
    size_t bytes = 0;

    IniFile()
    {
        path = (std::filesystem::temp_directory_path() / ("umbr_bench_text_" + std::to_string(getpid()) + ".ini"))
                   .string();
        std::string text;
        int lines = 0;
        for (int section = 0; lines < LineCount; ++section) {
            text += "[Section" + std::to_string(section) + "]\r\n";
            ++lines;
            for (int key = 0; key < KeysPerSection && lines < LineCount; ++key, ++lines) {
                // Keys 4, 9 and 14 become comment lines, leaving 16 real keys a section. Section
                // 2, key 3 gives "Key3 = 65 0.5, item_3 ; comment".
                if (key % 5 == 4)
                    text += "; note " + std::to_string(key) + "\r\n";
                else
                    text += "Key" + std::to_string(key) + " = " + std::to_string(section * 31 + key) +
                            " 0.5, item_" + std::to_string(key) + " ; comment\r\n";
            }
        }
        std::ofstream(path, std::ios::binary) << text;
        bytes = text.size();
    }
    ~IniFile() { std::filesystem::remove(path); }
};

const IniFile& Shared()
{
    static IniFile file;
    return file;
}

void Count(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * LineCount);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Shared().bytes));
}
} // namespace

static void BM_OptionsFileLoad(benchmark::State& state)
{
    const IniFile& ini = Shared();
    for (auto _ : state) {
        aOptionsFile file(ini.path);
        benchmark::DoNotOptimize(file.GetIntDef("Key0", 0));
    }
    Count(state);
}
BENCHMARK(BM_OptionsFileLoad)->Unit(benchmark::kMillisecond);

static void BM_StringListLoad(benchmark::State& state)
{
    const IniFile& ini = Shared();
    for (auto _ : state) {
        aStringList list(ini.path);
        benchmark::DoNotOptimize(list.GetCount());
    }
    Count(state);
}
BENCHMARK(BM_StringListLoad)->Unit(benchmark::kMillisecond);

// Baseline: read the bytes and split them into lines, nothing more.
static void BM_PlainLineSplit(benchmark::State& state)
{
    const IniFile& ini = Shared();
    for (auto _ : state) {
        std::ifstream in(ini.path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < bytes.size()) {
            // Either character ends a line. In "ab\r\ncd" the first stop is at 2 and gives "ab";
            // the next is at 3, where end equals start, so the empty piece between \r and \n is
            // dropped. Blank lines would be dropped too.
            size_t end = bytes.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = bytes.size();
            if (end > start)
                lines.emplace_back(bytes, start, end - start);
            start = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    Count(state);
}
BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);
