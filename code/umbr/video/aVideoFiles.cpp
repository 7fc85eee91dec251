/*
 * Forwards the video code's file requests to the engine's file functions; DiskPath and MakeDir
 * also handle the case that no file server exists.
 */
#include "umbr/video/aVideoFiles.h"

#include "umbr/kernel/aFile.h"
#include "umbr/kernel/aFileServer.h"

#include <filesystem>
#include <system_error>

namespace aVideoFiles {

bool Exists(const std::string& path)
{
    return file_exists(path);
}

std::string DiskPath(const std::string& path, bool rewrite)
{
    // A file on disk wins over extraction, so a temporary copy is asked for only when there is
    // none.
    aFileServer* server = aFileServer::get();
    if (file_existsOnDisk(path))
        return server ? server->manglePath(path) : path;
    if (server)
        return server->extractToTemp(path, rewrite);
    aFile probe(path); // logs the failed read
    return {};
}

bool ReadAll(const std::string& path, std::vector<uint8_t>& out)
{
    out.clear();
    aFile file(path);
    if (!file.GetData())
        return false;
    out.assign(file.GetData(), file.GetData() + file.GetSize());
    return true;
}

bool WriteAtomic(const std::string& path, const void* data, size_t size)
{
    return file_write(path, data, size);
}

bool MakeDir(const std::string& path)
{
    if (aFileServer* server = aFileServer::get())
        return server->makeDir(path);
    std::error_code ec; // without a file server names are disk paths
    // create_directories returns false for a folder that is already there, so the result comes
    // from the check after it; ec takes errors that would otherwise be thrown.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

} // namespace aVideoFiles
