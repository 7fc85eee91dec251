#pragma once
#include <cstdio>
#include <vector>

namespace benchkit {

// Reads every file whole with plain stdio into one reused buffer: the
// baseline of the benchmarks that load files through the engine. Answers the
// bytes read; files that do not open are passed over.
template <class Paths>
size_t ReadFilesRaw(const Paths& files, std::vector<char>& buffer)
{
    size_t total = 0;
    for (const auto& path : files) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            continue;
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        buffer.resize(size_t(size > 0 ? size : 0));
        total += std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
    }
    return total;
}

} // namespace benchkit
