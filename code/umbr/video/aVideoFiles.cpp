#include "umbr/video/aVideoFiles.h"

#include "platform/core/AtomicFile.h"
#include "umbr/kernel/a_log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace aVideoFiles {

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string DiskPath(const std::string& path, bool /*rewrite*/)
{
    if (Exists(path))
        return path;
    a_log("file_readFullAndMalloc. Error open file: %s", path.c_str());
    return {};
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out)
{
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        a_log("file_readFullAndMalloc. Error open file: %s", path.c_str());
        return false;
    }
    uint8_t block[65536];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof(block), f)) > 0)
        out.insert(out.end(), block, block + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok)
        out.clear();
    return ok;
}

bool WriteAtomic(const std::string& path, const void* data, size_t size)
{
    return plat::fs::WriteFileAtomic(path, data, size);
}

bool MakeDir(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

} // namespace aVideoFiles
