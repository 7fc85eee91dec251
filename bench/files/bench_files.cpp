// Reading 1000 small files from one archive, the same files loose on disk, and
// the archive through zziplib alone (the cost without the file layer).
#include "umbr/kernel/testing/ZipWriter.h"
#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"

#include <benchmark/benchmark.h>
#include <zzip/zzip.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int FileCount = 1000;

// The number is padded to four digits, as in Images/f0007.txt. The same name serves inside the
// archive and below the Loose folder.
std::string FileName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "Images/f%04d.txt", i);
    return name;
}

// The test files, written once as loose files and once into Packed.zip, with the file server that
// reads them. Entry i of contents is the text of FileName(i), which the benchmarks use to check
// sizes.
struct Data {
    std::string root;
    std::vector<std::string> contents;
    std::unique_ptr<aFileServer> server;

    Data()
    {
        // The process id keeps two runs at the same time out of each other's folder. The closing
        // slash is needed because paths are made by plain concatenation.
        root = (fs::temp_directory_path() / ("umbr_bench_files_" + std::to_string(getpid()))).string() + "/";
        // Made first, since ofstream does not create missing folders.
        fs::create_directories(root + "Loose/Images");
        std::vector<testkit::zip::Entry> entries;
        for (int i = 0; i < FileCount; ++i) {
            std::string text;
            // Between 40 and 79 lines: file 39 has 79 and file 40 starts again at 40.
            for (int line = 0; line < 40 + i % 40; ++line)
                text += "line " + std::to_string(line) + " of file " + std::to_string(i) + "\n";
            contents.push_back(text);
            entries.push_back({FileName(i), text, true});
            std::ofstream(root + "Loose/" + FileName(i), std::ios::binary) << text;
        }
        testkit::zip::Write(root + "Packed.zip", entries);
        server = std::make_unique<aFileServer>("bench");
        // Makes the folder reachable as bench:, the prefix ReadAll puts before its names.
        server->setAssign("bench", root);
    }
    ~Data()
    {
        // The server goes before the folder it reads from is deleted.
        server.reset();
        fs::remove_all(root);
    }
};

Data& Shared()
{
    // Built on the first call and shared by the benchmarks, so the files are written once. Its
    // destructor removes them when the program exits.
    static Data data;
    return data;
}

// The folder picks the source: Loose is a real folder, while Packed exists on disk only as
// Packed.zip. The names are built before the clock starts.
void ReadAll(benchmark::State& state, const char* folder)
{
    Data& data = Shared();
    std::vector<std::string> names;
    for (int i = 0; i < FileCount; ++i)
        names.push_back(std::string("bench:") + folder + "/" + FileName(i));
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < FileCount; ++i) {
            aFile file(names[i]);
            if (file.GetSize() != data.contents[i].size()) {
                // SkipWithError does not leave a range-for loop by itself, hence the return.
                state.SkipWithError("wrong size");
                return;
            }
            bytes += file.GetSize();
            benchmark::DoNotOptimize(file.GetData());
        }
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * FileCount);
}

void BM_FilesReadArchived(benchmark::State& state) { ReadAll(state, "Packed"); }
void BM_FilesReadLoose(benchmark::State& state) { ReadAll(state, "Loose"); }

void BM_FilesReadRawZziplib(benchmark::State& state)
{
    Data& data = Shared();
    zzip_error_t error = ZZIP_NO_ERROR;
    // Opened once outside the timed loop, so reading the archive's directory is not part of the
    // result.
    ZZIP_DIR* dir = zzip_dir_open((data.root + "Packed.zip").c_str(), &error);
    if (!dir) {
        state.SkipWithError("archive does not open");
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < FileCount; ++i)
        names.push_back(FileName(i));
    int64_t bytes = 0;
    std::vector<char> buffer;
    for (auto _ : state) {
        for (int i = 0; i < FileCount; ++i) {
            ZZIP_FILE* file = zzip_file_open(dir, names[i].c_str(), ZZIP_CASELESS);
            ZZIP_STAT stat{};
            zzip_file_stat(file, &stat);
            // The size reported by stat is the unpacked one. The buffer is reused and soon stops
            // allocating.
            buffer.resize(static_cast<size_t>(stat.st_size));
            zzip_ssize_t n = zzip_file_read(file, buffer.data(), buffer.size());
            zzip_file_close(file);
            if (n != static_cast<zzip_ssize_t>(data.contents[i].size())) {
                state.SkipWithError("wrong size");
                break;
            }
            bytes += n;
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    zzip_dir_close(dir);
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * FileCount);
}
} // namespace

BENCHMARK(BM_FilesReadArchived)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilesReadLoose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilesReadRawZziplib)->Unit(benchmark::kMillisecond);
