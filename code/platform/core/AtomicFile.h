#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace plat::fs {
// Writes a whole file safely: a temporary file in the same folder, every write
// checked, fsync, rename over the target, then the folder synced. On failure the
// old file stays as it was and false is returned. The temporary file is named
// "<target>.tmpXXXXXX" (six letters or digits) and held locked while in use.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size);

// True for a file name of WriteFileAtomic's temporary pattern.
bool IsTemporaryName(std::string_view fileName);

// Removes what interrupted writes (a kill, a power cut) left in a folder: the
// regular files of the temporary pattern that no writer holds. Sub-folders are
// not entered. Returns how many were removed.
int RemoveLeftoverTemporaries(const std::string& folder);
} // namespace plat::fs
