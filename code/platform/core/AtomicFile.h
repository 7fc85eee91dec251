#pragma once
#include <cstddef>
#include <string>

namespace plat::fs {
// Writes a whole file safely: a temporary file in the same folder, every write
// checked, fsync, rename over the target, then the folder synced. On failure the
// old file stays as it was and false is returned.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);
} // namespace plat::fs
