#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct zzip_file;

// Whole files in memory and the file functions of the engine. Every name is a
// virtual name (aFileServer.h); a file is read from disk or, when it is not
// there, from a ".zip" or ".pak" archive that stands for one of its folders.

struct aZzipCloser {
    void operator()(zzip_file* file) const;
};
using aZzipFile = std::unique_ptr<zzip_file, aZzipCloser>;

// The whole file, or null (logged) when it cannot be read; an empty file gives
// null and size 0 without a log line.
std::unique_ptr<uint8_t[]> file_readFullAndMalloc(std::string_view name, uint32_t* size = nullptr);
// The file opens, on disk or in an archive.
bool file_exists(std::string_view name);
// A folder on disk, else an explicit folder entry in an archive.
bool file_dirExists(std::string_view name);
bool file_existsOnDisk(std::string_view name);
bool file_dirExistsOnDisk(std::string_view name);
// Size in bytes (of the uncompressed data for an archived file); 0 (logged) on failure.
uint32_t file_getSize(std::string_view name);
// Writes the whole file atomically: the old file stays unless the new one is
// complete. True only when every byte reached the disk.
bool file_write(std::string_view name, const void* data, size_t size);
// Translated folder part including its last "/"; "" when there is none.
std::string file_getDir(std::string_view name);
// Translated file-name part after the last "/"; the whole path without one.
std::string file_getName(std::string_view name);
// What follows the last "." of the file name; "" when it has none.
std::string file_getExt(std::string_view name);

// A whole file in memory.
class aFile {
public:
    aFile() = default;
    explicit aFile(std::string_view name);
    aFile(aFile&&) noexcept = default;
    aFile& operator=(aFile&&) noexcept = default;

    // Drops the current contents and reads the file; true when it holds bytes.
    bool Load(std::string_view name);

    const uint8_t* GetData() const { return m_data.get(); }
    uint32_t GetSize() const { return m_size; }
    // The buffer belongs to this object and goes with it.
    bool IsOwned() const { return m_data != nullptr; }

private:
    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_size = 0;
};
