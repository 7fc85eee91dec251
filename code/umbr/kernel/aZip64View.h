#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

union _zzip_plugin_io;

// A Zip64 archive as classic archives the zip library reads: each view holds
// up to 65,535 of its entries in a directory of 32-bit sizes and offsets,
// written after the archive's own entries, with a classic end record; local
// headers whose sizes only their Zip64 field holds are patched in the view.
// The library reads a view through the descriptor Open gives and Io's calls,
// which keep each descriptor's place themselves and read with pread: no seek
// reaches the system. A classic archive is read the same way, through a view
// of its bytes as they are (Whole).
class aZip64View {
public:
    static constexpr size_t MaxEntries = 65535;

    // The views of the archive file whose end records are Zip64 ones, and how
    // many entries the archive holds; none with a reason when it cannot be
    // read. Entries beyond 4 GiB are left out.
    static std::vector<std::shared_ptr<const aZip64View>> Make(const std::string& path, uint64_t& entries,
                                                              std::string& error);
    // The first size bytes of a classic archive file, as they are.
    static std::shared_ptr<const aZip64View> Whole(uint64_t size);
    // A descriptor of the archive file that reads as the view; -1 on failure.
    static int Open(const std::string& path, const std::shared_ptr<const aZip64View>& view);
    // The library's file calls over descriptors from Open.
    static const _zzip_plugin_io* Io();

    size_t EntryCount() const { return m_entries; }
    // The view's length, and its bytes from `at` (the archive's own through fd).
    uint64_t Size() const { return m_base + m_tail.size(); }
    int64_t Read(int fd, uint64_t at, uint8_t* out, uint64_t length) const;

private:
    aZip64View() = default;

    uint64_t m_base = 0;     // the archive's bytes before it are read as they are
    std::vector<uint8_t> m_tail; // the directory and the end record
    std::map<uint64_t, uint32_t> m_patches; // 32-bit values over the archive's bytes
    size_t m_entries = 0;
};
