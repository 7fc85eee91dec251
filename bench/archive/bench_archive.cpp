// Saving and loading an archive of 100,000 values, beside memcpy and fwrite of
// the same number of bytes.
#include "umbr/kernel/aSerializeException.h"
#include "umbr/kernel/aSerializeFile.h"
#include "umbr/kernel/aSerializeValues.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Values = 100000;
constexpr int BlockValues = 100; // values per child block in the nested layout

// Writes or reads the values: flat in the root, or in unnamed blocks.
void Serialize(aSerialize::aSerializeUnit& root, std::vector<int32_t>& values, bool nested)
{
    if (!nested) {
        for (int32_t& v : values)
            aSerialize::SerializeValue(root, v);
        return;
    }
    for (int block = 0; block < Values / BlockValues; ++block) {
        auto child = root.BeginChild("", 0);
        for (int i = 0; i < BlockValues; ++i)
            aSerialize::SerializeValue(*child, values[block * BlockValues + i]);
        child->End();
    }
}

std::vector<int32_t> MakeValues()
{
    std::vector<int32_t> values(Values);
    for (int i = 0; i < Values; ++i)
        values[i] = i * 7919;
    return values;
}

std::vector<uint8_t> SaveImage(bool nested)
{
    std::vector<int32_t> values = MakeValues();
    aSerialize::aSerializeFile file;
    file.OpenSave("", true);
    Serialize(file, values, nested);
    file.Close();
    return file.MakeFileImage();
}

std::string TempFile(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))).string();
}

void ArchiveSave(benchmark::State& state)
{
    const bool nested = state.range(0) != 0;
    std::vector<int32_t> values = MakeValues();
    size_t bytes = 0;
    for (auto _ : state) {
        aSerialize::aSerializeFile file;
        file.OpenSave("", true);
        Serialize(file, values, nested);
        file.Close();
        std::vector<uint8_t> image = file.MakeFileImage();
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void ArchiveLoad(benchmark::State& state)
{
    const bool nested = state.range(0) != 0;
    const std::vector<uint8_t> image = SaveImage(nested);
    std::vector<int32_t> values(Values);
    for (auto _ : state) {
        aSerialize::aSerializeFile file;
        file.OpenLoadImage(image, "bench");
        Serialize(file, values, nested);
        file.Close();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

// The same bytes copied twice: the values into a buffer of the file's size
// and back out, as a save and a load in memory move them.
void MemcpyBaseline(benchmark::State& state)
{
    const size_t bytes = SaveImage(state.range(0) != 0).size();
    std::vector<uint8_t> values(bytes, 1), buffer(bytes), back(bytes);
    for (auto _ : state) {
        std::memcpy(buffer.data(), values.data(), bytes);
        benchmark::ClobberMemory();
        std::memcpy(back.data(), buffer.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// How far a baseline write goes towards a save that survives a power cut.
enum class WriteSteps {
    Fwrite,         // memcpy and fwrite, no fsync
    FwriteFsync,    // and the fsync of the file
    AtomicReplace,  // written to a new file, fsync, renamed over the old one, the folder synced
};

// Saving a file at its least: the values copied into a buffer and written.
void MemcpyWrite(benchmark::State& state, const char* name, WriteSteps steps)
{
    const std::vector<uint8_t> image = SaveImage(true);
    const std::string path = TempFile(name);
    const std::string written = steps == WriteSteps::AtomicReplace ? path + ".new" : path;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::vector<uint8_t> buffer(image.size());
    for (auto _ : state) {
        std::memcpy(buffer.data(), image.data(), image.size());
        benchmark::ClobberMemory();
        FILE* f = std::fopen(written.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot open a temporary file");
            break;
        }
        std::fwrite(buffer.data(), 1, buffer.size(), f);
        if (steps != WriteSteps::Fwrite) {
            std::fflush(f);
            ::fsync(fileno(f));
        }
        std::fclose(f);
        if (steps == WriteSteps::AtomicReplace) {
            std::rename(written.c_str(), path.c_str());
            if (FILE* dir = std::fopen(folder.c_str(), "r")) {
                ::fsync(fileno(dir));
                std::fclose(dir);
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    std::filesystem::remove(path);
}

// fwrite without fsync, which ArchiveSaveFile's file layer adds.
void MemcpyFwriteBaseline(benchmark::State& state)
{
    MemcpyWrite(state, "bench_archive_memcpy_fwrite_", WriteSteps::Fwrite);
}

void MemcpyFwriteFsyncBaseline(benchmark::State& state)
{
    MemcpyWrite(state, "bench_archive_memcpy_fwrite_fsync_", WriteSteps::FwriteFsync);
}

// Replacing a file at its least without risking the old one.
void MemcpyAtomicReplaceBaseline(benchmark::State& state)
{
    MemcpyWrite(state, "bench_archive_replace_", WriteSteps::AtomicReplace);
}

// Loading a file at its least: fread into a buffer, the values copied out.
void FreadMemcpyBaseline(benchmark::State& state)
{
    const std::vector<uint8_t> image = SaveImage(true);
    const std::string path = TempFile("bench_archive_fread_memcpy_");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    std::vector<uint8_t> buffer(image.size()), values(image.size());
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            state.SkipWithError("cannot open a temporary file");
            break;
        }
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
        std::fclose(f);
        std::memcpy(values.data(), buffer.data(), buffer.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    std::filesystem::remove(path);
}

void ArchiveSaveFile(benchmark::State& state)
{
    std::vector<int32_t> values = MakeValues();
    const std::string path = TempFile("bench_archive_save_");
    for (auto _ : state) {
        aSerialize::aSerializeFile file;
        file.OpenSave(path, true);
        Serialize(file, values, true);
        file.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void ArchiveLoadFile(benchmark::State& state)
{
    const std::vector<uint8_t> image = SaveImage(true);
    const std::string path = TempFile("bench_archive_load_");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    std::vector<int32_t> values(Values);
    for (auto _ : state) {
        aSerialize::aSerializeFile file;
        file.OpenLoad(path);
        Serialize(file, values, true);
        file.Close();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    std::filesystem::remove(path);
}

// fwrite of the same bytes; with range 1 also fsync, as the atomic save does.
void FwriteBaseline(benchmark::State& state)
{
    const std::vector<uint8_t> image = SaveImage(true);
    const std::string path = TempFile("bench_archive_fwrite_");
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot open a temporary file");
            break;
        }
        std::fwrite(image.data(), 1, image.size(), f);
        std::fflush(f);
        if (state.range(0) != 0)
            ::fsync(fileno(f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    std::filesystem::remove(path);
}

void FreadBaseline(benchmark::State& state)
{
    const std::vector<uint8_t> image = SaveImage(true);
    const std::string path = TempFile("bench_archive_fread_");
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(image.data(), 1, image.size(), f);
        std::fclose(f);
    }
    std::vector<uint8_t> buffer(image.size());
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            state.SkipWithError("cannot open a temporary file");
            break;
        }
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    std::filesystem::remove(path);
}

} // namespace

// Argument: 0 flat in the root, 1 in blocks of 100 values.
BENCHMARK(ArchiveSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArchiveLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArchiveSaveFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(ArchiveLoadFile)->Unit(benchmark::kMicrosecond);
// Argument: 1 adds fsync.
BENCHMARK(FwriteBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreadBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyFwriteBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyFwriteFsyncBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(MemcpyAtomicReplaceBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreadMemcpyBaseline)->Unit(benchmark::kMicrosecond);
