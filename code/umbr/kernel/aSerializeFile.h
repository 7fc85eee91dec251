#pragma once
#include "umbr/kernel/aSerializeUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace aSerialize {

// The root node of an archive file. The tree outlives each operation: a save
// starts by clearing it (keeping named nodes with the keep flag unless
// clearAll), a load merges the file into it.
class aSerializeFile : public aSerializeUnit {
public:
    aSerializeFile() = default;

    // Remembers the translated path and starts a save on the root.
    void OpenSave(const std::string& path, bool clearAll);
    // Reads and checks the file, rebuilds the tree and starts a load.
    void OpenLoad(const std::string& path);
    // Save: writes the file atomically (the old file survives a failure) when
    // a path was given. Then ends the root's operation.
    void Close();

    // The file's bytes: the root's image followed by its CRC-32.
    std::vector<uint8_t> MakeFileImage() const;
    // OpenLoad over bytes already in memory; name is the file name the errors
    // carry.
    void OpenLoadImage(std::vector<uint8_t> bytes, const std::string& name);

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    // The path given to OpenSave; a given path that cannot be translated makes
    // Close fail instead of silently writing nothing.
    std::string m_requestedPath;
};

uint32_t Crc32(const uint8_t* data, size_t size);

} // namespace aSerialize
