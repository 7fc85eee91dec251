#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file access the video code needs, through the engine's file layer
// (virtual names, archives, atomic writes).
namespace aVideoFiles {
// The file can be read, on disk or inside an archive.
bool Exists(const std::string& path);
// A disk path the C library can open: the file itself when it is on disk, else a
// temporary copy ("" when it cannot be read).
std::string DiskPath(const std::string& path, bool rewrite);
// The whole file; false (and nothing) when it cannot be read.
bool ReadAll(const std::string& path, std::vector<uint8_t>& out);
// Replaces the file safely (temporary file, sync, rename); false on failure.
bool WriteAtomic(const std::string& path, const void* data, size_t size);
// Creates a folder and its parents; false on failure.
bool MakeDir(const std::string& path);
} // namespace aVideoFiles
