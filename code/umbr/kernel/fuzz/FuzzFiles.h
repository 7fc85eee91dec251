#pragma once
// Shared set-up of the text reader fuzz targets: the input becomes files in a
// private folder, reachable by disk path and as "fuzz:<name>"; the log is open
// (to /dev/null, or the file FUZZ_LOG names) so that every log line is formatted.
#include "umbr/kernel/aFileServer.h"
#include "umbr/kernel/a_log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace fuzz {

class Files {
public:
    Files()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "umbr_fuzz_XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_dir = std::string(made) + "/";
        // FUZZ_LOG names a log file for looking into a run.
        const char* log = std::getenv("FUZZ_LOG");
        aLogFile::Open(log ? log : "/dev/null", false);
        m_server = std::make_unique<aFileServer>("Fuzz");
        m_server->setAssign("fuzz", m_dir);
    }
    ~Files()
    {
        m_server.reset();
        aLogFile::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The input up to the first 0x01 byte is the main file, the rest the second
    // file (for includes and text files); both are rewritten on every run.
    std::string Write(const uint8_t* data, size_t size, const std::string& mainName, const std::string& otherName)
    {
        std::string_view all(reinterpret_cast<const char*>(data), size);
        size_t cut = all.find('\x01');
        std::string_view main = all.substr(0, cut);
        std::string_view other = cut == all.npos ? std::string_view() : all.substr(cut + 1);
        WriteFile(mainName, main);
        WriteFile(otherName, other);
        return m_dir + mainName;
    }

    // Disk path of a file in the folder.
    std::string Path(const std::string& name) const { return m_dir + name; }

    void WriteFile(const std::string& name, std::string_view bytes)
    {
        std::ofstream out(m_dir + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:

    std::string m_dir;
    std::unique_ptr<aFileServer> m_server;
};

inline Files& Shared()
{
    static Files files;
    return files;
}

} // namespace fuzz
